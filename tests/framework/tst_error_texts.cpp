/*
 * Checks how failures become words for the user, from the choice of text to the toast that shows
 * it, and how the loading text moves. The first two tests are tables that wrap failures in
 * std::exception_ptr and pass them straight to the mapping functions. The later ones work on the
 * shared Toasts and LoadingOverlay instances and the global interface language, so what one test
 * leaves there is still in place for the next. Each of them therefore has to set up or restore
 * what it depends on.
 */
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/interface_language.h"
#include "framework/loading_overlay.h"
#include "framework/toasts.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTest>

using Kind = HttpFailure::Kind;
// QTest keeps table cells in QVariants, so the pointer type must be known to the meta-type system
// before addColumn and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
// The failure's own message contains its kind as a number, so Kind::Cancel yields "DioError [5]".
// A row can thus tell whether the toast used that message or a prepared text. Leaving out the
// status makes a failure without one.
std::exception_ptr http(Kind kind, std::optional<int> status = std::nullopt) {
    return std::make_exception_ptr(
        HttpFailure(kind, QStringLiteral("DioError [%1]").arg(int(kind)), status));
}
// make_exception_ptr stores a copy of the static type F. Pass each failure as its concrete class:
// through a base reference it would be cut down to the base, and the mapping would see the wrong
// type.
template <typename F> std::exception_ptr err(F failure) {
    return std::make_exception_ptr(failure);
}
} // namespace

class ErrorTextsTest : public QObject {
    Q_OBJECT

private slots:
    void toastText_data() {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("red");

        // The rows fill in the numeric value of each kind, such as 0 for ConnectTimeout and 4 for
        // BadResponse, so reordering the Kind enum breaks them.
        const QString own = QStringLiteral("DioError [%1]");
        QTest::newRow("connect timeout")
            << http(Kind::ConnectTimeout) << "网络连接超时，请稍后重试" << own.arg(0) << true;
        QTest::newRow("receive timeout")
            << http(Kind::ReceiveTimeout) << "网络连接超时，请稍后重试" << own.arg(2) << true;
        // Not "no network": the certificate is the cause, and it is never accepted.
        QTest::newRow("bad certificate")
            << http(Kind::BadCertificate) << "服务的证书不受信任，已拒绝连接"
            << "The service's certificate is not trusted, so the connection was refused" << true;
        // 400 and 417 share the address text, with 413 singled out between them, while 418 falls
        // back to the failure's own message. These rows pin the upper edge of that range.
        QTest::newRow("status 400")
            << http(Kind::BadResponse, 400) << "访问地址异常，请稍后重试 400" << own.arg(4) << true;
        QTest::newRow("status 413: upload too large")
            << http(Kind::BadResponse, 413) << "上传的内容太大，服务拒绝接收 413"
            << "The upload is too large for the service 413" << true;
        QTest::newRow("status 417")
            << http(Kind::BadResponse, 417) << "访问地址异常，请稍后重试 417" << own.arg(4) << true;
        QTest::newRow("status 418")
            << http(Kind::BadResponse, 418) << own.arg(4) << own.arg(4) << true;
        // 500 and 505 are still server errors, 506 is not and shows the failure's own message.
        QTest::newRow("status 500")
            << http(Kind::BadResponse, 500) << "服务器繁忙 500" << own.arg(4) << true;
        QTest::newRow("status 505")
            << http(Kind::BadResponse, 505) << "服务器繁忙 505" << own.arg(4) << true;
        QTest::newRow("status 506")
            << http(Kind::BadResponse, 506) << own.arg(4) << own.arg(4) << true;
        QTest::newRow("no status") << http(Kind::BadResponse) << own.arg(4) << own.arg(4) << true;
        QTest::newRow("cancel") << http(Kind::Cancel) << "取消请求" << own.arg(5) << true;
        QTest::newRow("connection error")
            << http(Kind::ConnectionError) << "网络不给力，请稍后重试 100002" << own.arg(6) << true;
        QTest::newRow("other") << http(Kind::Other) << "网络不给力，请稍后重试 100002" << own.arg(7)
                               << true;
        QTest::newRow("text") << err(TextFailure(QStringLiteral("获取数据失败"))) << "获取数据失败"
                              << "获取数据失败" << true;
        // The Chinese words match those of a connection error, but the trailing number is 100001
        // instead of 100002, so a reported toast still shows which kind of failure it was.
        QTest::newRow("socket") << err(SocketFailure(QStringLiteral("refused")))
                                << "网络不给力，请稍后重试 100001"
                                << "refused" << true;
        QTest::newRow("http protocol") << err(HttpProtocolFailure(QStringLiteral("bad chunk")))
                                       << "网络不给力，请稍后重试 100001"
                                       << "bad chunk" << true;
        // This is the one row that expects no red: the text comes from the service's own failure
        // and is shown unchanged in both languages.
        QTest::newRow("service failure keeps normal colours")
            << err(BizException(QStringLiteral("1001"), QStringLiteral("验证码错误")))
            << "验证码错误"
            << "验证码错误" << false;
        QTest::newRow("platform call")
            << err(PlatformFailure(QStringLiteral("E42"), QStringLiteral("denied"))) << "denied E42"
            << "denied E42" << true;
        // Without a message the whole exception text takes its place and the code is still
        // appended, so E42 appears twice.
        QTest::newRow("platform call without message")
            << err(PlatformFailure(QStringLiteral("E42"), std::nullopt))
            << "PlatformException(E42, null) E42"
            << "PlatformException(E42, null) E42" << true;
        // The exception's own text, "boom", is shown only in Chinese; the English toast is a fixed
        // phrase.
        QTest::newRow("anything else")
            << std::make_exception_ptr(std::runtime_error("boom")) << "遇到未知错误 boom"
            << "Unknown Error" << true;
    }
    void toastText() {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(bool, red);
        // The second argument selects English: false gives the Chinese text, true the English one.
        const ToastText zh = toastTextFor(error, false);
        QCOMPARE(zh.text, chinese);
        QCOMPARE(zh.red, red);
        QCOMPARE(toastTextFor(error, true).text, english);
    }

    void placeholderMessage_data() {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("message");
        const QString unavailable = QStringLiteral("服务暂不可用, 请稍后再试 404");
        const QString server = QStringLiteral("服务器内部错误, 请稍后再试");
        const QString generic = QStringLiteral("发生错误");
        // The message "m" appears in no expected text, which shows that the code alone decides the
        // placeholder.
        auto biz = [](const char* code) {
            return err(BizException(QString::fromLatin1(code), QStringLiteral("m")));
        };
        QTest::newRow("service 404") << biz("404") << unavailable;
        QTest::newRow("service 503") << biz("503") << server;
        // The codes are text, and the short ones pin how much must match: "50" already counts as a
        // server error, "5" does not.
        QTest::newRow("service 50") << biz("50") << server;
        QTest::newRow("service 5") << biz("5") << generic;
        QTest::newRow("service 403") << biz("403") << generic;
        QTest::newRow("http no response") << http(Kind::ConnectionError) << generic;
        QTest::newRow("http 404") << http(Kind::BadResponse, 404) << unavailable;
        // For HTTP statuses the server text starts above 500: 500 itself gets the generic message,
        // 501 the server one. The toast table differs, as it treats 500 as a server error.
        QTest::newRow("http 500") << http(Kind::BadResponse, 500) << generic;
        QTest::newRow("http 501") << http(Kind::BadResponse, 501) << server;
        QTest::newRow("http 502") << http(Kind::BadResponse, 502) << server;
        QTest::newRow("http 400") << http(Kind::BadResponse, 400) << generic;
        QTest::newRow("text") << err(TextFailure(QStringLiteral("x"))) << generic;
    }
    void placeholderMessage() {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, message);
        QCOMPARE(errorPlaceholderMessage(error), message);
    }

    void handlerLogsAndShowsToastInInterfaceLanguage() {
        LogCapture log;
        QSignalSpy shown(Toasts::instance(), &Toasts::currentChanged);
        InterfaceLanguage::setCode(QStringLiteral("en"));
        handleError(http(Kind::Cancel));
        // Chinese is restored before the checks, because a failing check returns at once and would
        // leave English set for later tests. The toast must keep the text chosen when it was
        // shown; in Chinese it would read "取消请求".
        InterfaceLanguage::setCode(QStringLiteral("zh"));
        QCOMPARE(Toasts::instance()->text(), QStringLiteral("DioError [5]"));
        QVERIFY(Toasts::instance()->red());
        QVERIFY(Toasts::instance()->visible());
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("handleError: DioError [5], trace: ")));
        QCOMPARE(shown.count(), 1);
    }

    void emptyToastShowsNothing() {
        LogCapture log;
        QSignalSpy shown(Toasts::instance(), &Toasts::currentChanged);
        Toasts::instance()->show(QString());
        QCOMPARE(shown.count(), 0);
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("toast传入null值, 略过")));
    }

    void toastDisappearsAfterThreeSeconds() {
        Toasts::instance()->show(QStringLiteral("你好"));
        QVERIFY(Toasts::instance()->visible());
        // The toast must still be there 300 ms before its time is up, and is then given 1000 ms to
        // go, so a slow timer does not fail the test.
        QTest::qWait(Toasts::durationMs - 300);
        QVERIFY(Toasts::instance()->visible());
        QTRY_VERIFY_WITH_TIMEOUT(!Toasts::instance()->visible(), 1000);
    }

    void loadingTextCyclesThroughFiveDotCounts() {
        LoadingOverlay* overlay = LoadingOverlay::instance();
        QStringList texts;
        // Connected before show(), so that the texts are recorded from the first one on.
        connect(overlay, &LoadingOverlay::textChanged, this, [&] { texts << overlay->text(); });
        overlay->show();
        // The dots run from three to seven, which makes five texts. Seven changes are awaited so
        // that the return to three and the step to four are seen as well.
        QTRY_VERIFY_WITH_TIMEOUT(texts.size() >= 7, 5000);
        overlay->hide();
        QVERIFY(!overlay->visible());
        // Only the first seven are compared, since more changes may arrive before hide() takes
        // effect.
        QCOMPARE(texts.mid(0, 7),
                 (QStringList{"加载中...", "加载中....", "加载中.....", "加载中......",
                              "加载中.......", "加载中...", "加载中...."}));
    }
};

QTEST_GUILESS_MAIN(ErrorTextsTest)
#include "tst_error_texts.moc"
