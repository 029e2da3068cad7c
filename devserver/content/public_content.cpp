/*
 * Builds the JSON records for banners, text pages and upgrade offers from fixed texts and the
 * caller's values. The functions share no mutable state, and an empty optional means there is
 * nothing to send, which the caller turns into its own answer. The upgrade record depends on
 * compareVersions, which splits both version texts into numbers first.
 */
#include "content/public_content.h"

#include <sstream>
#include <vector>

namespace devserver {

namespace {
// An HTML fragment without head or body, because it travels inside the "content" field of a JSON
// record.
const char* const aboutHtml =
    "<p>Mirelo 是一款基于大型语言模型的智能对话助手, 针对中文的理解与表达做了专门调校。</p>"
    "<p>你可以和它讨论编程、写作、学习与生活中的各种问题, 它的回答会以 Markdown 呈现, "
    "代码块带有语法高亮, 表格与列表一目了然。</p>"
    "<p>助手广场收录了翻译、写作、编程等多位专属助手, 每位助手都有自己的会话, "
    "随时继续上次的话题。</p>"
    "<p>创作空间提供周报、营销文案、请假条等写作模板, 填好表单即可生成完整的文稿。</p>"
    "<p>在手机上, 你可以用语音提问, 并让 Mirelo 把回答读给你听。</p>"
    "<p>精彩的对话可以生成图片分享给朋友, 邀请好友还能获得专属邀请码。</p>"
    "<p>我们尊重你的隐私: 聊天记录保存在你的设备上, 登录凭据保存在系统的安全存储中。</p>";

// "1.10.2" becomes {1, 10, 2}, and an empty text gives an empty list. std::stol stops at the first
// non-digit, so "2beta" counts as 2.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    std::stringstream stream(version);
    std::string part;
    while (std::getline(stream, part, '.')) {
        try {
            parts.push_back(std::stol(part));
        } catch (const std::exception&) {
            // A part that has no leading number or is too large for a long counts as 0 instead of
            // failing the whole request.
            parts.push_back(0);
        }
    }
    return parts;
}
} // namespace

std::optional<Json> bannerRecord(const std::string& code, const std::string& origin) {
    if (code != "home")
        return std::nullopt;
    Json items = Json::array();
    items.push_back(Json{{"url", "mirelo:///core/chat"}, {"image", origin + "/static/banner.png"}});
    items.push_back(
        Json{{"url", origin + "/static/invite.html"}, {"image", origin + "/static/banner-2.png"}});
    items.push_back(Json{{"url", "mirelo:///workspace/my_creation"},
                         {"image", origin + "/static/banner-3.png"}});
    // The ratio is sent as text, not as a JSON number.
    return Json{{"id", 1}, {"code", "home"}, {"ratio", "2.44"}, {"items", items}};
}

std::optional<Json> contentRecord(const std::string& code) {
    const auto record = [](const char* title, const std::string& html) {
        return Json{{"title", title},
                    {"content", html},
                    {"created_at", "2024-03-01 09:00:00"},
                    {"updated_at", "2024-06-18 17:30:00"}};
    };
    if (code == "about")
        return record("关于我们", aboutHtml);
    // The terms and privacy records only point to the full pages under /static/, so their wording
    // is kept in one place.
    if (code == "terms")
        return record("用户协议", "<p>请访问 /static/terms.html 阅读完整的用户协议。</p>");
    if (code == "privacy")
        return record("隐私政策", "<p>请访问 /static/privacy.html 阅读完整的隐私政策。</p>");
    return std::nullopt;
}

std::optional<Json> upgradeRecord(const UpgradeOffer& offer, const std::string& clientVersion,
                                  const std::string& platform, const std::string& origin) {
    // A client newer than the offer gets none either. An empty client version compares as 0, so it
    // is offered "1.0.0".
    if (compareVersions(clientVersion, offer.latestVersion) >= 0)
        return std::nullopt;
    // Android downloads the package itself (link kind 0); the others open a web page.
    const bool android = platform == "android";
    // A configured link wins on every platform. Otherwise Android with latest version "1.2.0" gets
    // origin + "/static/mirelo-1.2.0.apk". The link kind is overridden separately below, so
    // setting only one of the two leaves the other chosen by platform.
    const std::string url = !offer.link.empty() ? offer.link
                            : android ? origin + "/static/mirelo-" + offer.latestVersion + ".apk"
                                      : origin + "/static/download.html";
    return Json{{"version", offer.latestVersion},
                {"force", offer.forced ? 1 : 0},
                {"url_type", offer.linkKind.value_or(android ? 0 : 1)},
                {"url", url},
                {"platform", platform},
                {"content", "1. 回答渲染更流畅\n2. 新增写作模板\n3. 修复若干问题"},
                {"updated_at", "2024-06-18 17:30:00"}};
}

int compareVersions(const std::string& left, const std::string& right) {
    const std::vector<long> a = versionParts(left);
    const std::vector<long> b = versionParts(right);
    // Runs to the longer list and fills the shorter with 0: "2.0" against "2.0.1" ties on two
    // parts, then compares 0 with 1 and returns -1.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const long x = i < a.size() ? a[i] : 0;
        const long y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace devserver
