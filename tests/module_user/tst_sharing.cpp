// The share centre's figures, the invitation code taken from the clipboard and sent to the
// service, against the development service.
#include "../component_data/remote/scripted_server.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_vendor/sharing/share_files.h"
#include "framework/error_handler.h"
#include "framework/persist/value_store.h"
#include "module_core/platform/foreground_notice.h"
#include "module_user/bloc/invite_code_bloc.h"
#include "module_user/bloc/share_bloc.h"
#include "service_account.h"
#include "task_failure.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

std::optional<qint64> countOf(ShareBLoC& share) {
    const auto& inviter = share.inviter().value();
    return inviter && *inviter ? (*inviter)->count : std::nullopt;
}

} // namespace

class SharingTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    std::unique_ptr<ServerHarness> m_service;
    std::unique_ptr<ServiceAccounts> m_accounts;

private slots:
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        m_service = std::make_unique<ServerHarness>();
        m_accounts = std::make_unique<ServiceAccounts>(*m_service);
        AppSettings::overrideForTest(
            QStringLiteral("ServiceBaseUrl"),
            QStringLiteral("http://127.0.0.1:%1/api").arg(m_service->port()));
    }

    void init() { QGuiApplication::clipboard()->clear(); }

    // The centre starts at 0, shows the service's count once fetched, and keeps it for the next
    // visit, which shows it before its own fetch ends.
    void shareCentreKeepsItsFigures_data() {
        QTest::addColumn<int>("friends");
        QTest::newRow("nobody invited yet") << 0;
        QTest::newRow("two friends") << 2;
    }
    void shareCentreKeepsItsFigures() {
        QFETCH(int, friends);
        const QString me = m_accounts->freshNumber();
        m_accounts->logInAs(me);
        for (int i = 0; i < friends; ++i)
            m_accounts->inviteNewUser(me);
        ValueStore::current()->remove(ShareBLoC::inviterKey);

        ShareBLoC first;
        QCOMPARE(countOf(first).value_or(0), 0);
        QVERIFY(awaitTask(first.inviter().update()));
        QCOMPARE(countOf(first), std::optional<qint64>(friends));
        const auto stored = ValueStore::current()->read(ShareBLoC::inviterKey);
        QVERIFY(stored);
        QCOMPARE(stored->value("count", -1), friends);

        ShareBLoC later;
        QCOMPARE(countOf(later), std::optional<qint64>(friends));
    }

    // A failed fetch is the value's error, and leaves the stored figures alone.
    void shareCentreFetchFailure() {
        ShareBLoC share;
        QVERIFY(awaitTask(share.inviter().update()));
        const auto stored = ValueStore::current()->read(ShareBLoC::inviterKey);
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"),
                                     QStringLiteral("http://127.0.0.1:1/api"));
        const bool published = awaitTask(share.inviter().update());
        AppSettings::overrideForTest(
            QStringLiteral("ServiceBaseUrl"),
            QStringLiteral("http://127.0.0.1:%1/api").arg(m_service->port()));
        QVERIFY(!published);
        QVERIFY(share.inviter().hasError());
        QCOMPARE(ValueStore::current()->read(ShareBLoC::inviterKey), stored);
    }

    // Only a text that is exactly one code fills the cells; nothing is ever sent by it.
    void fillFromClipboard_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("cells");

        QTest::newRow("a code") << "AB23CD" << true << "AB23CD";
        QTest::newRow("small letters and a line end") << " ab23cd\n" << true << "AB23CD";
        QTest::newRow("five characters") << "AB23C" << false << "";
        QTest::newRow("seven characters") << "AB23CDE" << false << "";
        QTest::newRow("punctuation") << "AB-3CD" << false << "";
        QTest::newRow("six characters of a sentence") << "验证码AB2" << false << "";
        QTest::newRow("a code inside a message") << "code: AB23CD" << false << "";
        QTest::newRow("nothing") << "" << false << "";
    }
    void fillFromClipboard() {
        QFETCH(QString, clipboard);
        QFETCH(bool, filled);
        QFETCH(QString, cells);
        QGuiApplication::clipboard()->setText(clipboard);

        InviteCodeBLoC bloc;
        QCOMPARE(awaitTask(bloc.performFillInviteCode()), filled);
        QCOMPARE(bloc.codeController()->text(), cells);
        QCOMPARE(bloc.pasted(), filled);
    }

    // Coming back to the foreground fills a newly copied code, but never puts back one the user
    // has since changed; a page that is gone no longer listens.
    void fillAgainInTheForeground() {
        auto* bloc = new InviteCodeBLoC;
        emit ForegroundNotice::instance()->cameToForeground();
        QTest::qWait(20);
        QCOMPARE(bloc->codeController()->text(), QString());

        QGuiApplication::clipboard()->setText(QStringLiteral("XY34ZW"));
        emit ForegroundNotice::instance()->cameToForeground();
        QTRY_COMPARE(bloc->codeController()->text(), QStringLiteral("XY34ZW"));
        QVERIFY(bloc->pasted());

        bloc->codeController()->setText(QStringLiteral("XY34Z"));
        QVERIFY(!bloc->pasted());
        emit ForegroundNotice::instance()->cameToForeground();
        QTest::qWait(20);
        QCOMPARE(bloc->codeController()->text(), QStringLiteral("XY34Z"));

        delete bloc;
        emit ForegroundNotice::instance()->cameToForeground();
    }

    // The code goes to the service as the user's inviter; the inviter's count rises only when
    // the service takes it.
    void setInviteCode_data() {
        QTest::addColumn<QString>("whose");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a friend's code") << "friend"
                                         << "";
        QTest::newRow("a code nobody has") << "nobody"
                                           << "邀请码不存在";
        QTest::newRow("the user's own code") << "own"
                                             << "不能填写自己的邀请码";
    }
    void setInviteCode() {
        QFETCH(QString, whose);
        QFETCH(QString, failure);
        const QString me = m_accounts->freshNumber();
        const QString friendNumber = m_accounts->freshNumber();
        m_accounts->logInAs(me);
        QString code = QStringLiteral("ZZZZZ2");
        if (whose == QLatin1String("friend"))
            code = m_accounts->inviteCodeOf(friendNumber);
        if (whose == QLatin1String("own"))
            code = m_accounts->inviteCodeOf(me);

        InviteCodeBLoC bloc;
        bloc.codeController()->setText(code);
        QCOMPARE(failureOf(bloc.performSetInviteCode()), failure);
        QCOMPARE(m_accounts->invitedCount(friendNumber), failure.isEmpty() ? 1 : 0);
    }

    // A picture waiting for the share sheet is readable by its user alone, and what a run left
    // behind is gone after the next start.
    void shareFilesArePrivateAndCleared() {
        const QString path = writeShareFile(QByteArrayLiteral("png bytes"), QStringLiteral("png"));
        QVERIFY(path.endsWith(QLatin1String(".png")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArrayLiteral("png bytes"));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(shareFilesDirectory()).permissions() & others, QFile::Permissions());

        clearShareFiles();
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFileInfo::exists(shareFilesDirectory()));
    }
};

QTEST_MAIN(SharingTest)

#include "tst_sharing.moc"
