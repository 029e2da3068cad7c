/*
 * Builds complete HTML pages as strings. Each public function supplies a title and a body
 * fragment, and the shared page function puts them into one frame with the style sheet and the
 * closing note. Nothing is read from disk or from a request, so every call returns the same text.
 */
#include "content/static_pages.h"

namespace devserver {

namespace {
// The title appears twice, in the head and as the heading. Both arguments are inserted without
// escaping, so they must already be valid HTML.
std::string page(const std::string& title, const std::string& body) {
    // The raw literal ends at the first closing parenthesis directly followed by a double quote,
    // so the markup must not contain that pair.
    return R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" + title +
           R"(</title>
<style>
  body { font-family: "Noto Sans CJK SC", "PingFang SC", sans-serif; max-width: 720px;
         margin: 0 auto; padding: 24px; line-height: 1.7; color: #e8e8f0; background: #1b1930; }
  h1 { color: #a4b0fe; font-size: 1.6em; }
  h2 { color: #c9cffd; font-size: 1.15em; margin-top: 1.6em; }
  .code { font-size: 2.4em; letter-spacing: 0.3em; color: #fff; background: #5355ea;
          border-radius: 12px; padding: 12px 24px; display: inline-block; }
  .note { color: #959b9d; font-size: 0.9em; }
</style>
</head>
<body>
<h1>)" + title +
           "</h1>\n" + body +
           "\n<p class=\"note\">本页面由 Mirelo 开发服务提供, "
           "仅用于开发与测试。</p>\n</body>\n</html>\n";
}
} // namespace

std::string termsPage() {
    return page("Mirelo 用户协议", R"(<p>欢迎使用 Mirelo。在使用本程序之前, 请仔细阅读本协议。</p>
<h2>一、服务内容</h2>
<p>Mirelo 为您提供基于人工智能语言模型的对话、写作与语音服务。回答由模型自动生成, 可能存在错误, 请自行判断其准确性。</p>
<h2>二、账号</h2>
<p>您可以使用手机号与短信验证码登录。未注册的手机号验证后将自动注册。请妥善保管您的设备与账号。</p>
<h2>三、使用规范</h2>
<ul>
<li>不得利用本服务制作、传播违法或侵害他人权益的内容;</li>
<li>不得以自动化方式大量调用本服务;</li>
<li>不得尝试破坏本服务的正常运行。</li>
</ul>
<h2>四、协议的变更</h2>
<p>协议变更时我们会在程序内提示。继续使用即表示您接受变更后的协议。</p>)");
}

std::string privacyPage() {
    return page("Mirelo 隐私政策",
                R"(<p>我们重视您的隐私。本政策说明 Mirelo 收集哪些信息以及如何使用它们。</p>
<h2>一、我们收集的信息</h2>
<ul>
<li>账号信息: 手机号、昵称与头像;</li>
<li>您发送的问题及其上下文, 仅用于生成回答;</li>
<li>设备标识、平台与版本号, 用于兼容性与升级提示。</li>
</ul>
<h2>二、信息的保存</h2>
<p>聊天记录保存在您的设备上。登录凭据保存在系统的安全凭据存储中, 退出登录时删除。</p>
<h2>三、您的权利</h2>
<p>您可以随时修改昵称与头像, 删除本地聊天记录, 或注销账号。</p>)");
}

// The code is filled in by the script in the browser, not by the server. Without "?code=" the
// dashes stay. Setting textContent shows the value as plain text, so markup in it is not
// interpreted. The download link is relative and therefore needs both pages in the same directory.
std::string invitePage() {
    return page(
        "邀请您加入 Mirelo",
        R"(<p>您的好友邀请您一起使用 Mirelo —— 会写代码、会写文章、也会陪您聊天的 AI 助手。</p>
<p>注册后填写下面的邀请码:</p>
<p><span class="code" id="code">------</span></p>
<p><a href="download.html" style="color:#a4b0fe">下载 Mirelo</a></p>
<script>
  const code = new URLSearchParams(location.search).get("code");
  if (code) document.getElementById("code").textContent = code;
</script>)");
}

std::string downloadPage() {
    return page("下载 Mirelo", R"(<p>Mirelo 支持 Windows、macOS、Linux、Android 与 iOS。</p>
<p>这是开发服务的下载页: 请从源代码构建最新版本。</p>)");
}

} // namespace devserver
