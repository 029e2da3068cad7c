/*
 * Holds the about text and offers it as restricted HTML. The content starts as the built-in text,
 * and fetch() may replace it with the service's. Each change of the content is passed on as
 * richTextChanged, so bound views read richText() again.
 */
#include "about_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/logger.h"
#include "restricted_html.h"

#include <QPointer>

const QString AboutBLoC::builtInText = QStringLiteral(
    "<p>Mirelo 是一款智能对话助手, 建立在先进的人工智能语言模型之上, 并针对中文的理解与表达做了"
    "专门的调校。</p>"
    "<p>无论是学习中的疑问、工作中的难题, 还是生活里的小事, 都可以随时向它提问, 它会给出清晰、"
    "有条理的回答。</p>"
    "<p>回答以 Markdown 呈现: 标题、列表、表格一目了然, 代码块带有语法高亮, 一键即可复制。</p>"
    "<p>助手广场汇集了翻译、写作、编程等各类专属助手, 每位助手都保留着与你的对话, 随时接着聊。</p>"
    "<p>创作空间提供丰富的写作模板, 填好表单, 即可生成周报、文案、邮件等完整的文稿。</p>"
    "<p>在手机上, 你可以用语音提问, 也可以让 Mirelo 把回答读给你听; 精彩的对话还能生成图片, "
    "分享给朋友。</p>"
    "<p>我们尊重并保护你的隐私: 对话记录保存在你自己的设备上, 登录凭据保存在系统的安全存储中, "
    "不会被用于其他用途。</p>");

AboutBLoC::AboutBLoC(QObject* parent)
    : QObject(parent)
    , m_content(QStringLiteral("关于我们"), builtInText) {
    connect(&m_content, &ObservableBase::changed, this, &AboutBLoC::richTextChanged);
}

QString AboutBLoC::richText() const {
    // Built-in and fetched text both pass through the same restriction.
    return restrictedHtml(m_content.value().value_or(builtInText));
}

QCoro::Task<> AboutBLoC::performFetch() {
    // The page may be closed during the request, so the members are touched only after this
    // pointer is checked again.
    QPointer<AboutBLoC> alive = this;
    try {
        const ContentDO reply = co_await Api::instance().getPublicContent();
        if (!alive)
            co_return;
        // Trimming serves only the test for blank text; the content is stored as it came.
        if (reply.content && !reply.content->trimmed().isEmpty())
            m_content.add(*reply.content);
    } catch (...) {
        // Uses no member, so it may also run after the object is gone.
        L::w(QStringLiteral("关于我们获取失败, 保留内置文本: ") +
             failureText(std::current_exception()));
    }
}

void AboutBLoC::fetch() {
    spawn(performFetch());
}
