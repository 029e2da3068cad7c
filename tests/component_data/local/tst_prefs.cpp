/*
 * Checks sessions, the login token and persisted values against real boxes in a temporary
 * directory. The cases share one Prefs instance and one data directory: init() clears the sessions
 * and the flag and clock overrides before each case, while other stored values are handled by the
 * cases that write them. Most changes are tasks, run to their end with awaitTask() before the
 * result is read back. The restart case starts this same executable twice more and steers the
 * children through two environment variables, which initTestCase(), init() and restartPhase()
 * read.
 */
#include "await_task.h"
#include "component_data/box/box.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/local/secure_store.h"
#include "component_data/model/clock.h"
#include "file_search.h"
#include "framework/failure.h"
#include "framework/persist/persisted.h"
#include "log_capture.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// Builds a session with just the fields the cases look at; a missing updateAt or message count
// stays unset, which is different from zero. The title follows from the id, so id 7 gives "会话7",
// the text that the stream and restart cases compare with.
SessionDO session(qint64 id, std::optional<qint64> updateAt,
                  std::optional<qint64> messages = std::nullopt) {
    SessionDO s;
    s.id = id;
    s.title = QStringLiteral("会话%1").arg(id);
    s.updateAt = updateAt;
    s.messageCount = messages;
    return s;
}

// Reduces a list to its ids, so that one comparison covers both membership and order. Each session
// must have an id, as it is dereferenced unchecked.
QList<qint64> ids(const QList<SessionDO>& list) {
    QList<qint64> out;
    for (const SessionDO& s : list)
        out << *s.id;
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calls a "_data" slot for the rows
// of its namesake, and runs init() before each row, not just before each slot.
class PrefsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    Prefs& prefs = Prefs::instance();

private slots:
    void initTestCase() {
        // A temporary directory that could not be made has no usable path; failing here keeps the
        // cases from running at all.
        QVERIFY(m_data.isValid());
        // A child run of restartKeepsSessionsValuesAndToken works in the directory it is given.
        AppPaths::overrideDataDirectoryForTest(qEnvironmentVariable("MIRELO_DATA", m_data.path()));
        // The directory must be chosen before this line, as the values and the boxes are opened
        // from here on and the cases expect them there.
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        QVERIFY(prefs.isInitialised());
        // The box name doubles as the failure message, so a missing box is named in the output.
        for (const char* box : {"common", "session", "user", "message.favorite"})
            QVERIFY2(LocalBoxes::store().find(QLatin1String(box)), box);
    }

    void init() {
        // The id counter survives this clearing, so cases name their own session ids instead of
        // expecting generated ones to start again.
        if (qEnvironmentVariableIsEmpty(
                "MIRELO_PHASE")) // a restart run keeps what the last run left
            awaitTask(prefs.clearSession());
        // The overrides are dropped before a case and not at its end, because a failed check
        // returns early and would leave a phone platform or a fixed clock to the next case.
        Flags::clearOverrideForTest();
        Clock::setFixedNow(std::nullopt);
    }

    // The counter is expected at its start value in a fresh directory, so this case has to run
    // before any other that takes an id. Clearing the sessions between the calls must not set it
    // back: 0, 1, then 2 after the clearing.
    void idsCountUpAndAreNeverReused() {
        const qint64 first = prefs.genId();
        QCOMPARE(first, 0);
        QCOMPARE(prefs.genId(), 1);
        awaitTask(prefs.clearSession());
        QCOMPARE(prefs.genId(), 2);
        QCOMPARE(SessionDO::newSession().id, std::optional<qint64>(3)); // records take ids here too
    }

    void listIsNewestFirstAndFilteredOnPhones_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QList<qint64>>("listed");
        // 0 and 3 share a time stamp: the later session (the larger id) goes first.
        QTest::newRow("desktop lists all") << false << QList<qint64>{2, 3, 0, 1};
        // Only session 2 has messages (3). Session 1 has a count of 0 and the other two have none,
        // so a zero and an unset count are both filtered out.
        QTest::newRow("phone lists those with messages") << true << QList<qint64>{2};
    }
    // The time stamps are 9 for session 2, 5 for sessions 3 and 0, and none for session 1, which
    // puts a session without a stamp last.
    void listIsNewestFirstAndFilteredOnPhones() {
        QFETCH(bool, phone);
        QFETCH(QList<qint64>, listed);
        if (phone)
            Flags::overrideForTest(Flags::Platform::Android);
        // The batch is given in an order that matches neither expected list, so the order read
        // back must come from sorting.
        awaitTask(prefs.updateSessionList(
            {session(1, std::nullopt, 0), session(2, 9, 3), session(3, 5), session(0, 5)}));
        QCOMPARE(ids(prefs.getSessionList()), listed);
        QCOMPARE(prefs.getSession(3)->updateAt,
                 std::optional<qint64>(5)); // the batch keeps updateAt
    }

    // Each text is valid JSON, so it can be put into the box; the trouble starts when it is turned
    // into a session.
    void unreadableSessionIsSkipped_data() {
        QTest::addColumn<QString>("stored"); // JSON under key 5
        QTest::newRow("a field of the wrong type") << R"({"id":5,"updateAt":"soon"})";
        QTest::newRow("not an object") << R"([5])";
        QTest::newRow("a text") << R"("会话5")";
    }
    // One bad record must not cost the user the whole list: it is left out with a warning that
    // names its key, and the readable sessions keep their order, 2 (stamp 9) before 1 (stamp 3).
    void unreadableSessionIsSkipped() {
        QFETCH(QString, stored);
        awaitTask(prefs.updateSessionList({session(1, 3), session(2, 9)}));
        // The record is put into the box directly, since Prefs accepts only ready-made sessions
        // and could not store a broken one.
        Box* box = LocalBoxes::store().find(QStringLiteral("session"));
        box->put(BoxKey(5), BoxValue::parse(stored.toStdString()));
        // The capture must begin before getSessionList(), which gives the warning while it reads.
        LogCapture log;
        QCOMPARE(ids(prefs.getSessionList()), (QList<qint64>{2, 1}));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("跳过无法读取的会话 5: ")));
        QVERIFY(box->find(BoxKey(5))); // kept for rescue
    }

    // editSession() puts the current time into the caller's object as well as into the stored
    // record, replacing the 1 given here. The batch update used in the list case leaves the stamp
    // alone.
    void editStampsTheTime() {
        // The fixed time ends in 123 milliseconds, so a stamp cut to whole seconds would fail the
        // comparisons.
        Clock::setFixedNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123));
        SessionDO s = session(4, 1);
        awaitTask(prefs.editSession(s));
        QCOMPARE(s.updateAt, std::optional<qint64>(1'700'000'000'123));
        QCOMPARE(prefs.getSession(4)->updateAt, s.updateAt);
    }

    void ignoredVersions_data() {
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QVariant>("asked"); // null: absent version
        QTest::addColumn<bool>("answer");
        // Without a version the answer is true although nothing was ignored.
        QTest::newRow("absent version") << "" << QVariant() << true;
        QTest::newRow("never ignored") << "" << QVariant("2.0.0") << false;
        QTest::newRow("same version") << "2.0.1" << QVariant("2.0.1") << true;
        // "2.0.2" is the beginning of "2.0.20", so a prefix comparison would give the wrong answer
        // here.
        QTest::newRow("other version") << "2.0.2" << QVariant("2.0.20") << false;
    }
    void ignoredVersions() {
        QFETCH(QString, ignored);
        QFETCH(QVariant, asked);
        QFETCH(bool, answer);
        if (!ignored.isEmpty())
            awaitTask(prefs.ignoreUpgrade(ignored));
        // A null QVariant becomes an absent version; an empty string would be a version that is
        // present.
        const auto version =
            asked.isNull() ? std::nullopt : std::optional<QString>(asked.toString());
        QCOMPARE(prefs.isIgnoreUpgrade(version), answer);
    }

    // The list stream is expected to deliver three times in all: on subscribing, after the edit
    // and after the deletion. The stream of one session delivers once, for the edit.
    void streamsFollowTheBox() {
        LogCapture log;
        QList<QList<qint64>> lists;
        QList<QString> titles;
        auto all = prefs.sessionList()([&](const QList<SessionDO>& l) { lists << ids(l); }, {});
        auto one = prefs.sessionById(7)([&](const SessionDO& s) { titles << *s.title; }, {});
        // The current list, empty here, is delivered while subscribing, so this is checked without
        // waiting.
        QCOMPARE(lists, QList<QList<qint64>>{{}});
        QVERIFY(titles.isEmpty()); // nothing stored under 7 yet

        SessionDO s = session(7, 1);
        awaitTask(prefs.editSession(s));
        // Deliveries after a change may need the event loop, so these checks retry until the value
        // arrives.
        QTRY_COMPARE(titles, QList<QString>{"会话7"});
        QTRY_COMPARE(lists.size(), 2);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("会话列表产生变动: 7 ")));

        awaitTask(prefs.deleteSession(7));
        QTRY_COMPARE(lists.size(), 3);
        QCOMPARE(lists.last(), QList<qint64>{});
        // An unwanted delivery could come late; without this pause the count would be read before
        // it had a chance to show.
        QTest::qWait(50);
        QCOMPARE(titles.size(), 1); // the deletion is not a session

        // After both are cancelled, storing the session again must leave the list count at 3.
        one.cancel();
        all.cancel();
        awaitTask(prefs.editSession(s));
        QTest::qWait(50);
        QCOMPARE(lists.size(), 3);
    }

    // Follows a persisted value through its reader's refusal: the key is deleted with a warning,
    // and the observable goes on to store later values under the same key.
    void persistedValueRulesHoldOnARealBox() {
        ValueStore* values = ValueStore::current();
        // The bad value must be in the store before persist() is called, because that call reads
        // it.
        values->write(QStringLiteral("CounterBLoC/count"), "not a number");
        LogCapture log;
        Observable<int> count(QStringLiteral("计数"), 0);
        persist<int>(count, QStringLiteral("CounterBLoC/count"),
                     {.reader =
                          [](const Json& j) {
                              // Throwing is how a reader refuses a stored value; the text "not a
                              // number" takes this path.
                              if (!j.is_number_integer())
                                  throw FormatFailure(QStringLiteral("bad"));
                              return j.get<int>();
                          },
                      .writer = [](const int& v) { return Json(v); }});
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("删除key: [CounterBLoC/count]")));
        // The key is gone, not overwritten with the initial 0.
        QVERIFY(!values->read(QStringLiteral("CounterBLoC/count")));
        count.add(3);
        QCOMPARE(values->read(QStringLiteral("CounterBLoC/count"))->get<int>(), 3);
    }

    // The token has to go in both rows; clearData decides only about sessions and persisted
    // values.
    void logoutKeepsOrClearsData_data() {
        QTest::addColumn<bool>("clearData");
        QTest::newRow("keep") << false;
        QTest::newRow("clear") << true;
    }
    void logoutKeepsOrClearsData() {
        QFETCH(bool, clearData);
        awaitTask(prefs.saveToken(TokenDO::fromJson({{"access_token", "abc"}, {"type", "login"}})));
        awaitTask(prefs.updateSessionList({session(1, 1)}));
        ValueStore::current()->write(QStringLiteral("UserBLoC/protocolAgreed"), true);
        ValueStore::current()->write(QStringLiteral("ChatBLoC/messageList/1"),
                                     Json::array({{{"id", "x"}}}));

        awaitTask(DataSource::logout(clearData));
        QVERIFY(!prefs.getToken());
        // Comparing with the flag serves both rows: when data is kept the list still holds session
        // 1, so "empty" is false like the flag. The two checks below work the same way.
        QCOMPARE(prefs.getSessionList().isEmpty(), clearData);
        QCOMPARE(!ValueStore::current()->read(QStringLiteral("UserBLoC/protocolAgreed")),
                 clearData);
        QCOMPARE(!ValueStore::current()->read(QStringLiteral("ChatBLoC/messageList/1")), clearData);
    }

    // A chat's writes hold only while nothing removed its session after the chat began, and an
    // answer's summary never makes a session.
    void chatWritesAfterARemoval_data() {
        QTest::addColumn<QString>("removal");
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing removed") << "none" << true;
        QTest::newRow("this session deleted") << "delete" << false;
        QTest::newRow("another session deleted") << "deleteOther" << true;
        QTest::newRow("every session cleared") << "clear" << false;
        QTest::newRow("logged out with clearing") << "logoutClearing" << false;
        // The right is taken after the deletion here, so it holds, and the question may store the
        // session anew.
        QTest::newRow("deleted before the chat began") << "deleteBefore" << true;
        // The right holds and the question makes the session, but the case deletes it again before
        // the answer, which then has nothing to update.
        QTest::newRow("never stored") << "neverStored" << false;
    }
    void chatWritesAfterARemoval() {
        QFETCH(QString, removal);
        QFETCH(bool, stored);
        const qint64 id = 70;
        // Two sessions are stored, 70 and 71, so that the row deleting another session has a real
        // one to delete.
        if (removal != QLatin1String("neverStored"))
            awaitTask(prefs.updateSessionList({session(id, 1), session(id + 1, 1)}));
        if (removal == QLatin1String("deleteBefore"))
            awaitTask(prefs.deleteSession(id));
        // Taking the right marks the beginning of the chat. Its place between the two groups of
        // removals is all that separates "deleteBefore" from "delete".
        const SessionWriteRight right = prefs.takeWriteRight(id);
        if (removal == QLatin1String("delete"))
            awaitTask(prefs.deleteSession(id));
        else if (removal == QLatin1String("deleteOther"))
            awaitTask(prefs.deleteSession(id + 1));
        else if (removal == QLatin1String("clear"))
            awaitTask(prefs.clearSession());
        else if (removal == QLatin1String("logoutClearing"))
            awaitTask(DataSource::logout(true));
        QCOMPARE(prefs.holds(right), removal != QLatin1String("delete") &&
                                         removal != QLatin1String("clear") &&
                                         removal != QLatin1String("logoutClearing"));

        // A question asked: a chat whose right holds stores its session, also a fresh one.
        const bool asked = prefs.storeAsked(
            right, session(id, 1), [](SessionDO& s) { s.lastSendMessage = QStringLiteral("问"); });
        // The return value must tell whether the session was written, so it has to agree with the
        // right itself.
        QCOMPARE(asked, prefs.holds(right));
        if (!asked)
            QVERIFY(!prefs.getSession(id));
        // An answer ended: only a stored session is updated.
        if (removal == QLatin1String("neverStored"))
            awaitTask(prefs.deleteSession(id)); // what the question made
        // The change is applied to the stored record, so it needs both a right that holds and a
        // session that is still there.
        const bool answered = prefs.storeAnswered(
            right, [](SessionDO& s) { s.lastReceiveMessage = QStringLiteral("答"); });
        QCOMPARE(answered, stored);
        QCOMPARE(prefs.getSession(id).has_value(), stored);
        if (stored)
            QCOMPARE(prefs.getSession(id)->lastReceiveMessage, QStringLiteral("答"));
    }

    // The credential store refusing to delete the token: this run and every later start are
    // logged out; the store is asked again at each start until it lets go.
    void refusedLogoutKeepsLaterStartsLoggedOut() {
        // A token kept only in memory leaves no store that could refuse its removal.
        if (prefs.tokenInMemoryOnly())
            QSKIP("needs a credential store");
        awaitTask(
            prefs.saveToken(TokenDO::fromJson({{"access_token", "kept"}, {"type", "login"}})));
        SecureStore::refuseRemovalsForTest(true);
        // The refused removal is reported as false, yet the token is no longer handed out and the
        // logout is noted as pending.
        const bool removed = awaitTask(prefs.logout());
        QVERIFY(!removed);
        QVERIFY(!prefs.getToken());
        QVERIFY(prefs.logoutPending());
        awaitTask(prefs.loadToken()); // a later start, the store still refusing
        QVERIFY(!prefs.getToken());
        QVERIFY(prefs.logoutPending());

        SecureStore::refuseRemovalsForTest(false);
        // Loading while a logout is pending asks for the removal again; once it succeeds the
        // pending mark goes too.
        awaitTask(prefs.loadToken()); // the store lets go now
        QVERIFY(!prefs.getToken());
        QVERIFY(!prefs.logoutPending());
        // With the mark gone nothing hides a leftover token any more, so this load shows that the
        // store is really empty.
        awaitTask(prefs.loadToken());
        QVERIFY(!prefs.getToken()); // gone from the store itself

        // A new login ends a pending logout.
        SecureStore::refuseRemovalsForTest(true);
        // Sets up a pending logout once more, for the login that follows.
        QVERIFY(!awaitTask(prefs.logout()));
        SecureStore::refuseRemovalsForTest(false);
        awaitTask(prefs.saveToken(TokenDO::fromJson({{"access_token", "new"}, {"type", "login"}})));
        QVERIFY(!prefs.logoutPending());
        // Had the pending mark outlived the login, this load would have thrown away the new token.
        awaitTask(prefs.loadToken());
        QCOMPARE(prefs.getToken()->accessToken, std::optional<QString>(QStringLiteral("new")));
        // Leaves the credential store without a token for the cases that follow.
        QVERIFY(awaitTask(prefs.logout()));
    }

    void tokenNeverReachesTheDataDirectory() {
        // The random part makes the text unique to this run, so a match in the search can only
        // come from this token.
        const QByteArray secret = "secret-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        awaitTask(prefs.saveToken(
            TokenDO::fromJson({{"access_token", secret.toStdString()}, {"type", "login"}})));
        QCOMPARE(prefs.getToken()->accessToken,
                 std::optional<QString>(QString::fromLatin1(secret)));
        // Writes still held in memory would escape the search, so both boxes are flushed to disk
        // first.
        for (Box* box : {LocalBoxes::store().find("common"), LocalBoxes::store().find("user")})
            box->flush();
        // Skips the seven characters of "secret-" and looks for 16 characters of the random part,
        // which also finds a token stored without its prefix.
        QVERIFY(!anyFileContains(m_data.path(), secret.mid(7, 16)));
        awaitTask(prefs.logout());
    }

    void restartKeepsSessionsValuesAndToken() {
        // Two further runs of this program on one data directory: the second sees what the first
        // kept.
        QTemporaryDir shared;
        // Succeeds only if the child ends within 30 seconds with exit code 0, which for a Qt test
        // means no failed check; otherwise the child's output is shown, as its failures would be
        // lost.
        auto run = [&](const char* phase) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The phase tells restartPhase() what to do and also stops init() from clearing the
            // sessions the first run left.
            env.insert(QStringLiteral("MIRELO_PHASE"), QLatin1String(phase));
            env.insert(QStringLiteral("MIRELO_DATA"), shared.path());
            child.setProcessEnvironment(env);
            // Naming one slot limits the child to it, so a child does not start children of its
            // own.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("restartPhase")});
            const bool ok = child.waitForFinished(30000) && child.exitCode() == 0;
            if (!ok)
                qWarning().noquote() << child.readAllStandardOutput();
            return ok;
        };
        QVERIFY(run("write"));
        QVERIFY(run("read"));
    }

    // Runs in the child processes. The writing run leaves a session, a persisted value and a token
    // behind without cleaning up; the reading run expects all three.
    void restartPhase() {
        const QString phase = qEnvironmentVariable("MIRELO_PHASE");
        if (phase.isEmpty())
            QSKIP("only run as the child of restartKeepsSessionsValuesAndToken");
        const QString gender = QStringLiteral("UserBLoC/voiceGender");
        if (phase == QLatin1String("write")) {
            awaitTask(prefs.updateSessionList({session(42, 1)}));
            ValueStore::current()->write(gender, 1);
            awaitTask(
                prefs.saveToken(TokenDO::fromJson({{"access_token", "t42"}, {"type", "login"}})));
            return;
        }
        QCOMPARE(prefs.getSession(42)->title, std::optional<QString>(QStringLiteral("会话42")));
        QCOMPARE(ValueStore::current()->read(gender)->get<int>(), 1);
        if (!prefs.tokenInMemoryOnly()) // without a credential store the token lasts one run
            QCOMPARE(prefs.getToken()->accessToken, std::optional<QString>(QStringLiteral("t42")));
        // The token is kept outside the shared directory and would outlive it, so the last run
        // removes it.
        awaitTask(prefs.logout());
    }
};

QTEST_GUILESS_MAIN(PrefsTest)
#include "tst_prefs.moc"
