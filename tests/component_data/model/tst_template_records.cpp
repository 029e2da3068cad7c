// Derived values of writing templates and banners: a field's options, entry, hint, word range and
// kind, and the fallbacks of pictures and ratios.
#include "component_data/model/endpoint/banner_do.h"
#include "component_data/model/endpoint/creation_template_do.h"
#include "component_data/model/endpoint/text_edit_controller.h"

#include <QTest>

namespace {

// Lets one QString column express two cases: a null string means the field is absent, while ""
// means it is present but empty. Several rows below expect different results for the two.
std::optional<QString> optionalText(const QString& text) {
    return text.isNull() ? std::nullopt : std::optional(text);
}

} // namespace

class TemplateRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // The form keeps the user's choices and typing on the field, also through copies of it.
    void optionsAndEntryStayWithTheField() {
        CreationTemplateFieldDO field;
        field.id = QStringLiteral("tone");
        field.type = QStringLiteral("checkbox");
        field.options = QStringLiteral("a,b,c");
        field.defaultValue = QStringLiteral("b");

        // The options come from splitting "a,b,c" at the commas, and the piece equal to the
        // default "b" starts out selected. The list is returned by reference and kept by the
        // field, so changes made through it last.
        QList<FieldOptionDO>& options = field.optionList();
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[0].value, u"a"_qs);
        QCOMPARE(options[2].value, u"c"_qs);
        QCOMPARE(options[0].isSelected, false);
        QCOMPARE(options[1].isSelected, true);
        QCOMPARE(options[2].isSelected, false);

        options[0].isSelected = true;
        field.controller()->setText(QStringLiteral("已输入"));
        // Copied after the choice and the typing, so the copy has to show both.
        const CreationTemplateFieldDO copy = field;

        // Compares addresses, not values: repeated calls and the copy must all reach the same
        // element. A list built anew for a call would lose the user's choice.
        QCOMPARE(&field.optionList()[0], &options[0]);
        QCOMPARE(&copy.optionList()[0], &options[0]);
        QVERIFY(copy.optionList()[0].isSelected);
        QCOMPARE(copy.controller(), field.controller());
        QCOMPARE(copy.controller()->text(), u"已输入"_qs);
        // A field read again is a new field with a new entry.
        const auto reread = CreationTemplateFieldDO::fromJson(field.toJson());
        QVERIFY(!reread.optionList()[0].isSelected);
        QCOMPARE(reread.controller()->text(), QString());
    }

    void optionSplitting_data() {
        QTest::addColumn<QString>("options"); // null: absent
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<bool>>("selected");
        // Absent options give an empty list even though there is a default.
        QTest::newRow("absent") << QString() << "a" << QStringList() << QList<bool>();
        // The pieces keep their spaces, so " b" does not equal the default "b" and nothing is
        // selected.
        QTest::newRow("no trimming") << " a, b"
                                     << "b" << QStringList{" a", " b"} << QList<bool>{false, false};
        // The two commas enclose an empty piece, which is kept as an option and equals the empty
        // default.
        QTest::newRow("empty piece matching an empty default")
            << "a,,b"
            << "" << QStringList{"a", "", "b"} << QList<bool>{false, true, false};
        // Every piece equal to the default is selected, not just the first.
        QTest::newRow("repeated default")
            << "x,x"
            << "x" << QStringList{"x", "x"} << QList<bool>{true, true};
        // An absent default selects nothing, whereas an empty one can match an empty piece.
        QTest::newRow("no default")
            << "x,y" << QString() << QStringList{"x", "y"} << QList<bool>{false, false};
    }
    void optionSplitting() {
        QFETCH(QString, options);
        QFETCH(QString, defaultValue);
        QFETCH(QStringList, values);
        QFETCH(QList<bool>, selected);
        CreationTemplateFieldDO field;
        field.options = optionalText(options);
        field.defaultValue = optionalText(defaultValue);
        QStringList gotValues;
        QList<bool> gotSelected;
        for (const FieldOptionDO& option : field.optionList()) {
            gotValues.append(option.value);
            gotSelected.append(option.isSelected);
        }
        QCOMPARE(gotValues, values);
        QCOMPARE(gotSelected, selected);
    }

    void hint_data() {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("placeholder") << "写点什么"
                                     << "主题"
                                     << "写点什么";
        // An empty placeholder counts as given, so the hint stays empty and does not fall back to
        // the name.
        QTest::newRow("empty placeholder") << ""
                                           << "主题"
                                           << "";
        // Without a placeholder the hint is "请输入" followed by the name; without a name, that word
        // stands alone.
        QTest::newRow("name only") << QString() << "主题"
                                   << "请输入主题";
        QTest::newRow("neither") << QString() << QString() << "请输入";
    }
    void hint() {
        QFETCH(QString, placeholder);
        QFETCH(QString, name);
        QFETCH(QString, hint);
        CreationTemplateFieldDO field;
        field.placeholder = optionalText(placeholder);
        field.name = optionalText(name);
        QCOMPARE(field.hint(), hint);
    }

    void wordRange_data() {
        QTest::addColumn<QString>("minLength");
        QTest::addColumn<QString>("maxLength");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        // A bound that cannot be read becomes 0 without touching the other one: "x" gives 0 while
        // "200" is kept.
        QTest::newRow("not a number") << "x"
                                      << "200" << qint64(0) << qint64(200);
        QTest::newRow("absent") << QString() << QString() << qint64(0) << qint64(0);
        // Both texts are numbers in another notation, but they are neither rounded to 12 nor
        // expanded to 1000: they count as unreadable and give 0.
        QTest::newRow("not whole") << "12.5"
                                   << "1e3" << qint64(0) << qint64(0);
        // Spaces around the digits and a leading plus are accepted.
        QTest::newRow("spaces and sign") << " 10 "
                                         << "+30" << qint64(10) << qint64(30);
    }
    void wordRange() {
        QFETCH(QString, minLength);
        QFETCH(QString, maxLength);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        CreationTemplateFieldDO field;
        field.minLength = optionalText(minLength);
        field.maxLength = optionalText(maxLength);
        QCOMPARE(field.wordRange(), (WordRange{min, max}));
    }

    void fieldType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("fieldType");
        QTest::newRow("textarea") << "textarea" << int(TemplateFieldType::textarea);
        QTest::newRow("select") << "select" << int(TemplateFieldType::select);
        QTest::newRow("checkbox") << "checkbox" << int(TemplateFieldType::checkbox);
        QTest::newRow("radio") << "radio" << int(TemplateFieldType::radio);
        QTest::newRow("input") << "input" << int(TemplateFieldType::input);
        // Names are matched with their case, so "Select" is unknown and falls back to the plain
        // input, as an absent type does.
        QTest::newRow("other case") << "Select" << int(TemplateFieldType::input);
        QTest::newRow("absent") << QString() << int(TemplateFieldType::input);
    }
    void fieldType() {
        QFETCH(QString, type);
        QFETCH(int, fieldType);
        CreationTemplateFieldDO field;
        field.type = optionalText(type);
        QCOMPARE(int(field.fieldType()), fieldType);
    }

    void templateImage_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("shown");
        const QString launcher = QStringLiteral("assets/images/ic_launcher.png");
        QTest::newRow("given") << "https://example.org/t.png"
                               << "https://example.org/t.png";
        // Unlike a field's placeholder, an empty picture address is treated as absent and
        // replaced.
        QTest::newRow("empty") << "" << launcher;
        QTest::newRow("absent") << QString() << launcher;
    }
    void templateImage() {
        QFETCH(QString, image);
        QFETCH(QString, shown);
        CreationTemplateDO creationTemplate;
        creationTemplate.image = optionalText(image);
        QCOMPARE(creationTemplate.imageOrPlaceholder(), shown);
    }

    void aspectRatio_data() {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<double>("aspectRatio");
        QTest::newRow("decimal") << "2.44" << 2.44;
        QTest::newRow("not a number") << "abc" << 2.0;
        QTest::newRow("absent") << QString() << 2.0;
        // "0" and "-1.5" are readable numbers, so checking that the text parses is not enough: a
        // ratio must also be greater than zero.
        QTest::newRow("zero") << "0" << 2.0;
        QTest::newRow("negative") << "-1.5" << 2.0;
        // Qt reads "inf" as infinity, which is greater than zero, so it needs a check of its own
        // to end up at 2.0.
        QTest::newRow("infinite") << "inf" << 2.0;
    }
    void aspectRatio() {
        QFETCH(QString, ratio);
        QFETCH(double, aspectRatio);
        BannerDO banner;
        banner.ratio = optionalText(ratio);
        // QCOMPARE allows for rounding between doubles, so 2.44 need not match to the last bit.
        QCOMPARE(banner.aspectRatio(), aspectRatio);
    }

    void defaultBannerOpensAChat() {
        const BannerDO& banner = BannerDO::defaultBanner();
        QCOMPARE(banner.id, std::nullopt);
        QCOMPARE(banner.code, u"home"_qs);
        // The value differs from the fallback 2.0, which shows that the default banner carries a
        // readable ratio.
        QCOMPARE(banner.aspectRatio(), 2.44);
        // Checked before the list is indexed below.
        QCOMPARE(banner.imageList().size(), 1);
        QCOMPARE(banner.imageList()[0].url, u"mirelo:///core/chat"_qs);
        // Which picture is shown is left open; it just must not be empty.
        QVERIFY(!banner.imageList()[0].imageOrPlaceholder().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TemplateRecordsTest)
#include "tst_template_records.moc"
