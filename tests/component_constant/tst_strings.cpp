/*
 * Checks how the interface language is chosen from the user's preferred locales and how locale
 * names are judged and normalised. The first test resolves a list of locales, loads the result and
 * reads it back through each access path, because loading changes the strings for the whole
 * process. The others call only the delegate's static helpers.
 */
#include "component_constant/l10n/app_localization_delegate.h"
#include "framework/interface_language.h"

#include <QSignalSpy>
#include <QTest>

class StringsTest : public QObject {
    Q_OBJECT

private slots:
    void languageFollowsPreferredLocales_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("privacy");

        QTest::newRow("english") << QStringList{"en-US"} << "en_US"
                                 << "Cancel"
                                 << "《Privacy Policy》";
        QTest::newRow("chinese") << QStringList{"zh-CN"} << "zh_CN"
                                 << "取消"
                                 << "《隐私政策》";
        // Nothing matches, so the result is plain "zh" without a country, whereas "zh-CN" above
        // keeps its own.
        QTest::newRow("only other languages fall back to chinese")
            << QStringList{"fr-FR", "ja-JP"} << "zh"
            << "取消"
            << "《隐私政策》";
        // "fr" is skipped, and "en-GB" wins over the later "zh" with its region kept.
        QTest::newRow("first supported one wins") << QStringList{"fr", "en-GB", "zh"} << "en_GB"
                                                  << "Cancel"
                                                  << "《Privacy Policy》";
        // The script part is dropped and the region stays: "zh-Hant-TW" becomes "zh_TW", with the
        // same texts as "zh_CN".
        QTest::newRow("traditional chinese script and region")
            << QStringList{"zh-Hant-TW"} << "zh_TW"
            << "取消"
            << "《隐私政策》";
        QTest::newRow("nothing preferred") << QStringList{} << "zh"
                                           << "取消"
                                           << "《隐私政策》";
    }
    void languageFollowsPreferredLocales() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, privacy);

        // A new spy for each row. One signal is expected per load, even when the row before
        // already used the same language.
        QSignalSpy changed(Strings::instance(), &Strings::changed);
        const S& s = AppLocalizationDelegate::load(AppLocalizationDelegate::resolve(preferred));
        QCOMPARE(s.localeName(), locale);
        QCOMPARE(s.cancel(), cancel);
        QCOMPARE(s.privacy_policy(), privacy);
        QCOMPARE(R::string().cancel(), cancel);
        QCOMPARE(Strings::instance()->cancel(), cancel);
        QCOMPARE(changed.count(), 1);
        // The expected language follows from the row's cancel text, so it needs no column of its
        // own.
        QCOMPARE(InterfaceLanguage::isEnglish(), cancel == QLatin1String("Cancel"));
    }

    void onlyTheLanguageCodeCounts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::newRow("zh") << "zh" << true;
        QTest::newRow("zh with country") << "zh_TW" << true;
        QTest::newRow("en with country") << "en-AU" << true;
        QTest::newRow("upper case language") << "EN" << true;
        // Stands for Hebrew, which is not among the supported languages under either code.
        QTest::newRow("hebrew under its old code") << "iw" << false;
        QTest::newRow("french") << "fr_FR" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyTheLanguageCodeCounts() {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizationDelegate::isSupported(locale), supported);
    }

    // One case replaces the language ("iw" by "he"), the other the country ("ZR" by "CD"). The
    // first also shows that a hyphen becomes an underscore.
    void deprecatedCodesAreReplaced() {
        QCOMPARE(AppLocalizationDelegate::canonicalName(QStringLiteral("iw-IL")),
                 QStringLiteral("he_IL"));
        QCOMPARE(AppLocalizationDelegate::canonicalName(QStringLiteral("en_ZR")),
                 QStringLiteral("en_CD"));
        QVERIFY(!AppLocalizationDelegate::shouldReload());
    }
};

QTEST_GUILESS_MAIN(StringsTest)
#include "tst_strings.moc"
