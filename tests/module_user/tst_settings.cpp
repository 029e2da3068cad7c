// The settings, the profile edits, the feedback and the about text against the development
// service, and the restricted HTML of the about page.
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_ui/media/media_picker.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/error_handler.h"
#include "framework/persist/value_store.h"
#include "framework/toasts.h"
#include "log_capture.h"
#include "module_core/account/biz.h"
#include "module_core/account/user_bloc.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/platform/in_app_review.h"
#include "module_user/bloc/about_bloc.h"
#include "module_user/bloc/feedback_bloc.h"
#include "module_user/bloc/profile_edits.h"
#include "module_user/bloc/restricted_html.h"
#include "module_user/bloc/settings_bloc.h"
#include "server_harness.h"
#include "task_failure.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Drives the user module's blocs against a development service running in the test process and
// checks three places: the blocs' state, the local value store and the files the service writes.
// initTestCase opens the stores and starts the service once; the tests then share them, along with
// the process-wide UserBLoC, so state left by one test is visible to the next. cleanup puts back
// the service address and removes the fakes that a test installed for speech, rating services and
// platform. The two metatype declarations let Gender and Flags::Platform serve as columns of the
// data-driven tests.
Q_DECLARE_METATYPE(Gender)
Q_DECLARE_METATYPE(Flags::Platform)

namespace {

// Records each voice asked for, with the voice the user state held at that moment.
class RecordingSpeech : public TextToSpeech {
public:
    QStringList voices;
    // Filled in step with voices: entry i is the stored gender at the moment voice i was
    // requested. This is what lets a test prove the order of speaking and storing, not just the
    // end result.
    QList<std::optional<Gender>> storedThen;
    QCoro::Task<> init() override { co_return; }
    QCoro::Task<> speak(QString) override { co_return; }
    void stop() override {}
    QCoro::Task<> setVoice(SpeechVoice voice) override {
        voices.append(voice.name);
        // Read inside the call, before it returns, so a caller that stored the new gender first
        // would be caught here.
        storedThen.append(UserBLoC::instance()->voiceGender().value());
        co_return;
    }
};

// A phone's rating services: a prompt and a store application, each there or not.
class FakeReviewPlatform : public ReviewPlatform {
public:
    bool prompt = false;
    bool store = false;
    int promptsShown = 0;
    QList<QUrl> opened;
    bool ratingPromptAvailable() override { return prompt; }
    QCoro::Task<> showRatingPrompt() override {
        ++promptsShown;
        co_return;
    }
    // The link is recorded only when a store is there to take it, so an empty list means that
    // nothing was opened, even if an attempt was made.
    bool openStoreLink(const QUrl& link) override {
        if (store)
            opened.append(link);
        return store;
    }
};

MessageResultDO message(const QString& text) {
    MessageResultDO record = MessageResultDO::fromMe(text, PromptAttachmentDO{});
    return record;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot named like a test
// with _data appended supplies that test's rows.
class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    QTemporaryDir m_serviceData;
    QTemporaryDir m_pictures;
    // Declared after the temporary directories, so it is destroyed before them and the service is
    // gone by the time its data directory is deleted.
    std::unique_ptr<ServerHarness> m_service;

    // The override lasts until the next one, across tests; cleanup sets the working address again.
    void useService(const QString& baseUrl) {
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), baseUrl);
    }
    QString serviceUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/api").arg(m_service->port());
    }
    ValueStore& values() { return *ValueStore::current(); }

    // The token is saved before the profile is updated, because the update fetches the profile of
    // the user whose token is stored. Tests that log in use a number of their own, which keeps
    // their accounts apart on the shared service.
    void logIn(const std::string& mobile) {
        TokenDO token;
        token.accessToken = QString::fromStdString(m_service->login(mobile).token);
        awaitTask(Prefs::instance().saveToken(token));
        QVERIFY(awaitTask(UserBLoC::instance()->user().update()));
    }

    // A small PNG of one colour; distinct colours give distinct bytes.
    QString picture(const QString& name, QColor colour) {
        // The width follows the name's length: "avatar" gives 14 by 8 pixels, "p0" gives 10 by 8.
        // Names of equal length therefore differ by colour alone.
        QImage image(8 + name.size(), 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_pictures.filePath(name + QStringLiteral(".png"));
        image.save(path);
        return path;
    }

    // A picture as the picker delivers it: a fitted copy in the program's private folder.
    QString pickedCopy(const QString& name, QColor colour) {
        // An empty path stands for a picture that could not be fitted.
        const auto media = MediaPicker::fitted(picture(name, colour));
        return media ? media->file.absoluteFilePath() : QString();
    }

    // Keeps the order of the paths, which the tests rely on when they remove a picture by its
    // index.
    static QList<MediaData> asMedia(const QStringList& paths) {
        QList<MediaData> media;
        for (const QString& path : paths)
            media.append(MediaData{QFileInfo(path)});
        return media;
    }

    QList<QByteArray> feedbackLines() {
        QFile file(m_serviceData.filePath(QStringLiteral("feedback.jsonl")));
        // A file that cannot be opened counts as no feedback, so the count also works before the
        // first one has been written.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        // A newline at the end of the file leaves an empty piece after the split; without this the
        // count would be one too high and the last entry would not be parseable JSON.
        lines.removeAll(QByteArray());
        return lines;
    }

    // The bytes of a file of the service's data directory.
    QByteArray stored(const std::string& relativePath) {
        // An unreadable file gives empty bytes, which match no saved picture, so a missing upload
        // fails the comparison.
        QFile file(m_serviceData.filePath(QString::fromStdString(relativePath)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        // Must come before the stores are opened on the next lines, so that they open in the
        // temporary directory and not in the user's own data.
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        // The service writes into a directory the test holds, so feedbackLines and stored can look
        // at the results directly instead of asking over HTTP.
        m_service = std::make_unique<ServerHarness>(ServerHarness::Adjust{},
                                                    m_serviceData.path().toStdString());
        // Possible only now, since the address contains the port of the running service.
        useService(serviceUrl());
    }

    // The token lives in the session's keyring, which later tests share.
    void cleanupTestCase() { awaitTask(UserBLoC::instance()->performLogout(false)); }

    // Runs after each row of each test, also when a check has failed and left the test early. The
    // fakes are local variables of the tests, so the installed pointers must be dropped here
    // before anything uses them again.
    void cleanup() {
        useService(serviceUrl());
        TextToSpeech::install(nullptr);
        InAppReview::instance()->installPlatform(nullptr);
        Flags::clearOverrideForTest();
    }

    // Clearing the conversations deletes the sessions and the message lists only: the
    // agreement, the voice, the code language, the profile and the login stay, and a chat still
    // open writes nothing back, neither after its quiet period nor when it closes.
    void clearHistoryKeepsTheRest() {
        logIn("13900001001");
        UserBLoC* user = UserBLoC::instance();
        user->setProtocolAgreed(true);
        user->voiceGender().add(Gender::male);
        user->setPreferredLanguage(3);
        // Two sessions cover two situations: 502 has a stored message list and no open chat, while
        // 501 is open with a message not yet written.
        for (qint64 id : {501, 502}) {
            SessionDO session = SessionDO::newSession({.sessionId = id});
            awaitTask(Prefs::instance().editSession(session));
        }
        values().write(QStringLiteral("ChatBLoC/messageList/502"),
                       MessageResultDO::toJsonList({message(QStringLiteral("旧问题"))}));
        ChatBLoC* open = ChatBLoC::of(501);
        open->setUpSession(SessionDO::newSession({.sessionId = 501}));
        open->setUpMessageList();
        open->messageList().add({message(QStringLiteral("还没写下的问题"))}); // in its quiet period

        // Runs while the write for 501 is still pending, which is the case where a cleared list
        // could come back.
        SettingsBLoC settings;
        awaitTask(settings.performClearHistory());

        QVERIFY(Prefs::instance().getSessionList().isEmpty());
        QCOMPARE(open->messageList().size(), 0);
        QTest::qWait(700); // past the quiet period
        // Closing is the second moment at which the chat could write its messages; the short wait
        // after it gives such a write time to land.
        open->dispose();
        QTest::qWait(50);
        // Key 502 shows that the stored list was deleted, key 501 that the open chat did not write
        // its list back.
        for (const char* key : {"ChatBLoC/messageList/501", "ChatBLoC/messageList/502"})
            QVERIFY2(!values().read(QString::fromLatin1(key)), key);
        // Checked a second time because the chat for 501 has closed since, which must not store
        // its session again.
        QVERIFY(Prefs::instance().getSessionList().isEmpty());
        // A missing key becomes a null Json here, which differs from true, so the check fails
        // cleanly instead of reading an empty optional.
        QVERIFY(values().read(UserBLoC::protocolAgreedKey).value_or(Json()) == Json(true));
        QVERIFY(values().read(UserBLoC::voiceGenderKey).value_or(Json()) ==
                Json(genderPosition(Gender::male)));
        QVERIFY(values().read(UserBLoC::preferredLanguageKey).value_or(Json()) == Json(3));
        QVERIFY(values().read(UserBLoC::userKey).has_value());
        QVERIFY(gLoggedIn());
    }

    void editVoiceType_data() {
        QTest::addColumn<Gender>("before");
        QTest::addColumn<Gender>("chosen");
        QTest::addColumn<QString>("voice");
        QTest::newRow("female to male") << Gender::female << Gender::male << "Li-mu";
        QTest::newRow("male to female") << Gender::male << Gender::female << "Yu-shu";
        QTest::newRow("the current one again") << Gender::male << Gender::male << "Li-mu";
    }
    // The voice reaches the speech output first and is stored after, also when unchanged.
    void editVoiceType() {
        QFETCH(Gender, before);
        QFETCH(Gender, chosen);
        QFETCH(QString, voice);
        UserBLoC::instance()->voiceGender().add(before);
        // Setting up the old voice may leave it in the store. With the key removed, the last check
        // can pass only if the edit itself writes, which matters most for the row where the chosen
        // voice equals the old one.
        values().remove(UserBLoC::voiceGenderKey);
        RecordingSpeech speech;
        TextToSpeech::install(&speech);

        SettingsBLoC settings;
        awaitTask(settings.performEditVoiceType(chosen));

        // Exactly one request is expected. For "female to male" the trace is voices = Li-mu,
        // storedThen = female, and only afterwards the value male.
        QCOMPARE(speech.voices, QStringList{voice});
        QCOMPARE(speech.storedThen, QList<std::optional<Gender>>{before});
        QCOMPARE(UserBLoC::instance()->voiceGender().value(), std::optional<Gender>(chosen));
        QVERIFY(values().read(UserBLoC::voiceGenderKey).value_or(Json()) ==
                Json(genderPosition(chosen)));
    }

    // The nickname is sent as typed (the requester trims it) and the refreshed profile shows
    // it; a new avatar shows once the profile is fetched again. Each shows the service's reply.
    void profileEdits() {
        logIn("13900001002");
        awaitTask(ProfileEdits::performEditNickname(QStringLiteral("  新名字 ")));
        // The value has two levels: whether anything is held at all, and whether that is a
        // profile. Either one missing throws here and fails the test.
        QCOMPARE(UserBLoC::instance()->user().value()->value().nickname,
                 std::optional<QString>(QStringLiteral("新名字")));
        QVERIFY(!Toasts::instance()->text().isEmpty());

        // A copy, not a reference, because the edit below replaces the profile it is read from.
        const std::optional<QString> avatarBefore =
            UserBLoC::instance()->user().value()->value().avatar;
        const QString picked = pickedCopy(QStringLiteral("avatar"), Qt::red);
        awaitTask(ProfileEdits::performEditAvatar(picked));
        const std::optional<QString> avatarAfter =
            UserBLoC::instance()->user().value()->value().avatar;
        QVERIFY(avatarAfter && !avatarAfter->isEmpty());
        QVERIFY(avatarAfter != avatarBefore);
        QVERIFY(!QFile::exists(picked)); // sent, so its copy is gone
    }

    // Copies of picked pictures stay while the feedback may still be sent (again), and go when
    // dropped from it or when it closes; a file that is not such a copy is never removed.
    void pickedCopiesGoWithTheFeedback() {
        logIn("13900001003");
        const QString first = pickedCopy(QStringLiteral("first"), Qt::red);
        const QString second = pickedCopy(QStringLiteral("second"), Qt::green);
        const QString third = pickedCopy(QStringLiteral("third"), Qt::blue);
        // Made by picture alone, without the picker, so it stands for a user's own file that must
        // survive every step below.
        const QString outside = picture(QStringLiteral("outside"), Qt::yellow);
        {
            // The block ends the bloc's life before the last two checks, which test what its
            // destructor removes.
            FeedbackBLoC bloc;
            bloc.contentController()->setText(QStringLiteral("两次"));
            bloc.setImages(asMedia({first, second, third, outside}));
            awaitTask(bloc.performFeedback());
            // A successful sending keeps the copies, because the page is still open and may send
            // them again.
            QVERIFY(QFile::exists(first) && QFile::exists(second) && QFile::exists(third));
            // Index 0 is the first picture; second, third and outside remain.
            bloc.removeImage(0);
            QVERIFY(!QFile::exists(first));
            // The old pick holds second, third and outside, the new one third and outside. Only
            // second is missing from the new pick, so only its copy goes; deleting the whole old
            // pick would break the sending below.
            bloc.setImages(asMedia({third, outside})); // a new pick replacing the old one
            QVERIFY(!QFile::exists(second));
            awaitTask(bloc.performFeedback()); // sent again from the open page
            QVERIFY(QFile::exists(third));
        }
        QVERIFY(!QFile::exists(third));
        QVERIFY(QFile::exists(outside));
    }

    void feedback_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("notAPicture"); // the position of a file the service refuses
        QTest::addColumn<QString>("failure");
        QTest::newRow("empty content") << "" << 0 << -1 << "请输入反馈内容哦";
        QTest::newRow("no pictures") << "很好用" << 0 << -1 << "";
        QTest::newRow("one picture") << "界面好看" << 1 << -1 << "";
        QTest::newRow("four pictures in order") << "四张图" << 4 << -1 << "";
        QTest::newRow("one refused upload sends nothing")
            << "有一张坏图" << 4 << 2 << "仅支持 PNG、JPEG、GIF、WebP 或 BMP 图片";
    }
    // Does not log in by itself: in a full run the account of the preceding test is still logged
    // in, as cleanup does not log out.
    void feedback() {
        QFETCH(QString, content);
        QFETCH(int, pictures);
        QFETCH(int, notAPicture);
        QFETCH(QString, failure);
        const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QStringList paths;
        for (int i = 0; i < pictures; ++i) {
            // With -1 this never holds. In the row with 4 pictures and position 2 the paths are
            // p0, p1, notes.png and p3, so good pictures stand on both sides of the refused one.
            // Its name ends in .png, so only the content gives it away.
            if (i == notAPicture) {
                const QString path = m_pictures.filePath(QStringLiteral("notes.png"));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a picture");
                paths.append(path);
            } else {
                paths.append(picture(QStringLiteral("p%1").arg(i), colours[i]));
            }
        }
        // The file keeps the lines of earlier rows and tests, so the checks below compare with
        // this count and not with fixed numbers.
        const qsizetype linesBefore = feedbackLines().size();

        FeedbackBLoC bloc;
        bloc.contentController()->setText(content);
        QList<MediaData> images;
        for (const QString& path : paths)
            images.append(MediaData{QFileInfo(path)});
        bloc.setImages(images);
        // An empty text stands for success, which is how the rows without a failure are written.
        QCOMPARE(failureOf(bloc.performFeedback()), failure);

        const QList<QByteArray> lines = feedbackLines();
        if (!failure.isEmpty()) {
            // Even though three of the four pictures are valid, a refused one must leave no entry
            // at all.
            QCOMPARE(lines.size(), linesBefore);
            QCOMPARE(bloc.contentController()->text(), content); // kept for another try
            return;
        }
        QCOMPARE(lines.size(), linesBefore + 1);
        // One entry is a line of JSON, and the newest is the last.
        const Json entry = Json::parse(lines.last().toStdString());
        QCOMPARE(QString::fromStdString(entry["content"].get<std::string>()), content);
        QCOMPARE(int(entry["images"].size()), pictures);
        // The service names the file of each picture, in the feedback's order.
        QCOMPARE(int(entry["image_files"].size()), pictures);
        // The pictures have the same size but different colours, so comparing bytes by position
        // also reveals a swapped order.
        for (int i = 0; i < pictures; ++i) {
            QFile source(paths[i]);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QCOMPARE(stored(entry["image_files"][i].get<std::string>()), source.readAll());
        }
        QCOMPARE(Toasts::instance()->text(), QStringLiteral("感谢您的反馈, 我们会尽快处理"));
    }

    void aboutText_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("expected"); // a piece of the text shown afterwards
        QTest::newRow("the service's text replaces the built-in one")
            << true << "基于大型语言模型的智能对话助手";
        QTest::newRow("a failure keeps the built-in text")
            << false << "建立在先进的人工智能语言模型";
    }
    void aboutText() {
        QFETCH(bool, reachable);
        QFETCH(QString, expected);
        // Nothing is expected to listen on port 1, so the connection is refused at once instead of
        // running into a timeout.
        if (!reachable)
            useService(QStringLiteral("http://127.0.0.1:1/api"));
        AboutBLoC about;
        // Holds in both rows: the built-in text is there before any fetch.
        QVERIFY(about.richText().contains(QStringLiteral("建立在先进的人工智能语言模型")));
        awaitTask(about.performFetch());
        QVERIFY2(about.richText().contains(expected), qPrintable(about.richText()));
        // Also in the unreachable row: the failed fetch stays silent and is not published as the
        // value's error.
        QVERIFY(!about.content().hasError());
    }

    void restrictedHtml_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("richText");
        // Tag names are matched without regard to case, and strong and em come out as b and i.
        QTest::newRow("paragraphs and emphasis")
            << "<P>一</p><p>二 <strong>强</strong> <em>斜</em><br>三</p>"
            << "<p>一</p><p>二 <b>强</b> <i>斜</i><br/>三</p>";
        QTest::newRow("a web link") << "<a href='https://example.com/a?b=1&amp;c=2'>看看</a>"
                                    << "<a href=\"https://example.com/a?b=1&amp;c=2\">看看</a>";
        QTest::newRow("a script link keeps its text only")
            << "<a href=\"javascript:alert(1)\">点我</a>"
            << "点我";
        QTest::newRow("a file link keeps its text only")
            << "<a href=\"file:///etc/passwd\">文件</a>"
            << "文件";
        QTest::newRow("script and style are dropped whole")
            << "<p>甲<script>alert('x')</script><STYLE>p{}</STYLE>乙</p>"
            << "<p>甲乙</p>";
        // Unlike script and style, these tags lose only their markup; the text inside them is
        // kept.
        QTest::newRow("unknown tags and attributes are dropped")
            << "<div onclick=\"x()\"><img src=\"http://t/x.png\"><font color=red>红</font>"
               "<table><tr><td>格</td></tr></table></div><p style=\"color:red\">段</p>"
            << "红格<p>段</p>";
        // A lone < is escaped and an escaped tag stays escaped, so neither turns into markup. The
        // comment vanishes but the spaces around it stay, hence the two spaces before 3.
        QTest::newRow("text that looks like markup stays text")
            << "1 < 2 &lt;b&gt; & <!-- note --> 3"
            << "1 &lt; 2 &lt;b&gt; &amp;  3";
        QTest::newRow("unclosed tags are closed") << "<p><b>粗"
                                                  << "<p><b>粗</b></p>";
        QTest::newRow("a stray end tag is ignored") << "甲</i>乙</p>"
                                                    << "甲乙";
    }
    void restrictedHtml() {
        QFETCH(QString, html);
        QFETCH(QString, richText);
        // The leading :: selects the free function; without it the name would mean this test slot.
        QCOMPARE(::restrictedHtml(html), richText);
    }

    void inAppReview_data() {
        QTest::addColumn<Flags::Platform>("platform");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("store");
        QTest::addColumn<int>("promptsShown");
        QTest::addColumn<bool>("storeOpened");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("failure");
        // Both services are available here, so the expected silence must come from the platform
        // and not from a lack of services.
        QTest::newRow("desktop only logs")
            << Flags::Platform::Linux << true << true << 0 << false << ""
            << "";
        QTest::newRow("iOS shows the prompt")
            << Flags::Platform::IOS << true << false << 1 << false << ""
            << "";
        // On iOS a missing prompt is only logged and the request still succeeds, whereas Android
        // without a store logs the same kind of warning and also fails.
        QTest::newRow("iOS without a prompt warns")
            << Flags::Platform::IOS << false << false << 0 << false << "不支持评分的平台"
            << "";
        QTest::newRow("Android opens the store")
            << Flags::Platform::Android << false << true << 0 << true << ""
            << "";
        QTest::newRow("Android without a store fails")
            << Flags::Platform::Android << false << false << 0 << false << "未检测到匹配的应用市场"
            << "未检测到匹配的应用市场";
    }
    void inAppReview() {
        QFETCH(Flags::Platform, platform);
        QFETCH(bool, prompt);
        QFETCH(bool, store);
        QFETCH(int, promptsShown);
        QFETCH(bool, storeOpened);
        QFETCH(QString, warning);
        QFETCH(QString, failure);
        Flags::overrideForTest(platform);
        FakeReviewPlatform services;
        services.prompt = prompt;
        services.store = store;
        InAppReview::instance()->installPlatform(&services);
        // Must exist before the request, or the warning would be logged before anything captures
        // it.
        LogCapture log;

        QCOMPARE(failureOf(InAppReview::instance()->performRequestReview()), failure);

        QCOMPARE(services.promptsShown, promptsShown);
        // Stops the test on a mismatch, so the access to the first link below cannot run on an
        // empty list.
        QCOMPARE(services.opened.size(), storeOpened ? 1 : 0);
        if (storeOpened)
            QCOMPARE(services.opened[0].toString(),
                     QStringLiteral("market://details?id=") + AppSettings::applicationId());
        // An empty warning means the log is not examined, not that it must be empty.
        if (!warning.isEmpty())
            QVERIFY(log.contains(QtWarningMsg, warning));
    }
};

// A QCoreApplication is enough: the tests need an event loop for waiting, and QImage and QColor
// work without a window system.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
