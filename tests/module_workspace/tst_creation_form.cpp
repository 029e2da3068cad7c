/*
 * Runs the creation form's state holder against a scripted HTTP server, from the checks on its
 * fields to the streamed result and its cancellation. The server keeps each request body and
 * numbers it, streams a first piece of text, then holds the connection until m_release is set or a
 * time limit passes. That hold gives the tests a generation that is surely still running when they
 * start another, dispose the holder or remove its route. The store, the server address and the
 * routes are set up once, while the recorded bodies and the hold are reset before each test.
 */
#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/endpoint/text_edit_controller.h"
#include "module_core/router/route_table.h"
#include "module_core/router/router.h"
#include "module_workspace/bloc/creation_form_bloc.h"
#include "module_workspace/bloc/template_entry.h"
#include "module_workspace/workspace_routes.h"

#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Every kind of field: two text fields with limits, one without, and the three choice kinds.
const char* templateJson = R"({"id":9,"name":"营销文案","fields":[
    {"id":"product","name":"产品名称","type":"input","min_length":"2","max_length":"5"},
    {"id":"points","name":"卖点","type":"textarea","min_length":"0","max_length":"0"},
    {"id":"date","name":"日期","type":"date"},
    {"id":"platform","name":"平台","type":"select","options":"微博,小红书","default_value":"小红书"},
    {"id":"style","name":"风格","type":"checkbox","options":"幽默,文艺,专业"},
    {"id":"tone","name":"语气","type":"radio","options":"正式,轻松","required":true}]})";

// Parsed anew on each call, so tests start from fresh entries. Fields are addressed by position: 0
// product, 1 points, 2 date, 3 platform, 4 style, 5 tone.
CreationTemplateDO sampleTemplate() {
    return CreationTemplateDO::fromJson(Json::parse(templateJson));
}

// One record of the stream: a JSON object on a line of its own. The newline ends the record, and
// the finish reason is there only in the last one.
std::string workLine(const std::string& text, bool finished) {
    Json data = {{"id", "w1"}, {"text", text}, {"role", "assistant"}};
    if (finished)
        data["detail"] = {{"choices", Json::array({{{"finish_reason", "stop"}}})}};
    return Json{{"data", data}}.dump() + "\n";
}

} // namespace

class CreationFormTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    ScriptedServer m_server;
    // Guards m_bodies, which the server's threads fill while the test thread reads and clears it.
    std::mutex m_mutex;
    std::vector<Json> m_bodies;
    // Atomic because the waiting server threads poll it without taking the mutex.
    std::atomic<bool> m_release{false};

    void setText(CreationFormBLoC& bloc, int field, const QString& text) {
        bloc.creationTemplate().fieldList().at(field).controller()->setText(text);
    }

private slots:
    // The data directory is replaced before anything opens the store, or the test would work on
    // the user's own data.
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        // Each generation streams the beginning of its text, then holds the connection until
        // the client goes away or the test lets it finish.
        m_server.routes().Post(
            "/api/creation/create", [this](const httplib::Request& req, httplib::Response& res) {
                // The request's place since the last init(). The stream captures it by value, so
                // the first one goes on saying 第1篇 after a second request has arrived.
                int number = 0;
                {
                    std::lock_guard lock(m_mutex);
                    m_bodies.push_back(Json::parse(req.body));
                    number = int(m_bodies.size());
                }
                res.set_chunked_content_provider(
                    "text/event-stream", [this, number](size_t, httplib::DataSink& sink) {
                        const std::string text = "第" + std::to_string(number) + "篇";
                        const std::string first = workLine(text, false);
                        sink.write(first.data(), first.size());
                        // At most 500 waits of 10 ms, about 5 seconds, so a handler ends even if
                        // no test releases it.
                        for (int i = 0; !m_release && i < 500; ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        const std::string last = workLine(text + "完", true);
                        // A failed write means the client has gone; returning false makes the
                        // server drop the response instead of completing it.
                        if (!sink.write(last.data(), last.size()))
                            return false;
                        sink.done();
                        return true;
                    });
            });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        // Every screen counts as present, so routes can be generated without the QML files in this
        // program.
        setScreenExistsForTest([](const QUrl&) { return true; });
        registerWorkspaceRoutes();
    }

    // Runs before every test function and data row. Clearing the bodies restarts the numbering at
    // 1, which the expected texts rely on.
    void init() {
        std::lock_guard lock(m_mutex);
        m_bodies.clear();
        m_release = false;
    }

    // Lets handlers that still wait end at their next poll instead of sitting out their 5 seconds.
    void cleanupTestCase() { m_release = true; }

    // Both limits are inclusive, and a maximum of 0 means none: with 3 and 0, 3000 characters
    // pass, while one character fails with ∞ as the upper bound in the message.
    void lengthCheck_data() {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("inside") << 2LL << 5LL << "春天来了"
                                << "";
        QTest::newRow("exactly the maximum") << 2LL << 5LL << "一二三四五"
                                             << "";
        QTest::newRow("exactly the minimum") << 2LL << 5LL << "一二"
                                             << "";
        QTest::newRow("one below the minimum") << 2LL << 5LL << "一"
                                               << "请输入长度2-5的内容";
        QTest::newRow("one above the maximum") << 2LL << 5LL << "一二三四五六"
                                               << "请输入长度2-5的内容";
        QTest::newRow("no limits, long text") << 0LL << 0LL << QString(3000, u'字') << "";
        QTest::newRow("no limits, no text") << 0LL << 0LL << ""
                                            << "";
        QTest::newRow("minimum only, long text") << 3LL << 0LL << QString(3000, u'字') << "";
        QTest::newRow("minimum only, short text") << 3LL << 0LL << "一"
                                                  << "请输入长度3-∞的内容";
    }
    void lengthCheck() {
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(lengthError({.min = min, .max = max}, text), error);
    }

    // The hint is 请输入 followed by the field's name, for choices too. The date field shows what
    // becomes of a type the form does not know.
    void fieldViews_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("single line") << 0 << "input"
                                     << "请输入产品名称" << QStringList{};
        QTest::newRow("multi line") << 1 << "textarea"
                                    << "请输入卖点" << QStringList{};
        QTest::newRow("unknown type is single line") << 2 << "input"
                                                     << "请输入日期" << QStringList{};
        QTest::newRow("drop-down with default") << 3 << "select"
                                                << "请输入平台" << QStringList{"小红书"};
        QTest::newRow("check boxes") << 4 << "checkbox"
                                     << "请输入风格" << QStringList{};
        QTest::newRow("radio buttons") << 5 << "radio"
                                       << "请输入语气" << QStringList{};
    }
    void fieldViews() {
        QFETCH(int, field);
        QFETCH(QString, kind);
        QFETCH(QString, hint);
        QFETCH(QStringList, selected);
        CreationFormBLoC bloc;
        bloc.setTemplate(sampleTemplate());
        const QVariantMap view = bloc.field(field);
        QCOMPARE(view.value("kind").toString(), kind);
        QCOMPARE(view.value("hint").toString(), hint);
        // Only text fields hand a controller to the view; choices are shown through choices()
        // instead.
        QCOMPARE(view.contains("controller"), kind == "input" || kind == "textarea");
        QStringList shown;
        // choices() is indexed like the field list, so text fields have an entry as well, one with
        // nothing selected.
        for (const QVariant& option : bloc.choices().at(field).toList())
            if (option.toMap().value("isSelected").toBool())
                shown.append(option.toMap().value("value").toString());
        QCOMPARE(shown, selected);
    }

    // Only text fields are checked; the required flag of a choice is not.
    void validation() {
        CreationFormBLoC bloc;
        bloc.setTemplate(sampleTemplate());
        // One character is below the minimum of 2, so the message stands at index 0 and the other
        // five entries stay empty.
        setText(bloc, 0, QStringLiteral("一"));
        QVERIFY(!bloc.validate());
        QCOMPARE(bloc.fieldErrors(), (QStringList{"请输入长度2-5的内容", "", "", "", "", ""}));
        setText(bloc, 0, QStringLiteral("护手霜"));
        QVERIFY(bloc.validate());
        // Six null strings, which compare equal to empty ones: a passing check clears the earlier
        // message but keeps one entry per field.
        QCOMPARE(bloc.fieldErrors(), QStringList(6));
    }

    void requestFields() {
        CreationFormBLoC bloc;
        bloc.setTemplate(sampleTemplate());
        setText(bloc, 0, QStringLiteral("护手霜"));
        // Both options end up ticked, yet the request carries only 幽默, at index 0, and not 专业, at
        // index 2.
        bloc.toggle(4, 2); // 专业
        bloc.toggle(4, 0); // 幽默: first in option order, though ticked last
        bloc.choose(3, 0); // 微博 replaces the default
        // Comparing the dumps prints both objects in full on a failure. An empty text field is
        // sent as "", a radio group without a choice as null.
        QCOMPARE(QString::fromStdString(creationFields(bloc.creationTemplate()).dump()),
                 QString::fromStdString(
                     Json::parse(R"({"product":"护手霜","points":"","date":"","platform":"微博",
                                     "style":"幽默","tone":null})")
                         .dump()));
        // The task ends while the server still holds the stream, so the output has to be waited
        // for separately.
        awaitTask(bloc.performCreateWork());
        // value_or flattens two levels of optional: no state yet and a state without a result both
        // count as not ready.
        QTRY_VERIFY(bloc.workOutput().value().value_or(std::nullopt));
        // The handler stores the body before it streams, so it is there once output has shown. The
        // lock is still needed against the server's threads.
        std::lock_guard lock(m_mutex);
        QCOMPARE(m_bodies.size(), size_t(1));
        QVERIFY(m_bodies[0]["id"] == 9);
        QVERIFY(m_bodies[0]["stream"] == 1);
        QVERIFY(m_bodies[0]["fields"]["style"] == "幽默");
        QVERIFY(m_bodies[0]["fields"]["tone"].is_null());
    }

    void secondGenerationCancelsTheFirst() {
        CreationFormBLoC bloc;
        bloc.setTemplate(sampleTemplate());
        awaitTask(bloc.performCreateWork());
        // A QPointer, because the holder may delete the token when it starts the next generation;
        // a null pointer then counts as cancelled.
        QPointer<CancelToken> first = bloc.currentCancelToken();
        // Waiting for the first text makes sure the first stream is really running when the second
        // begins. The cursor follows the text until the stream is finished.
        QTRY_COMPARE(bloc.outputText(), QStringLiteral("第1篇") + MessageResultDO::cursor);
        awaitTask(bloc.performCreateWork());
        QVERIFY(!first || first->isCancelled());
        QVERIFY(!bloc.currentCancelToken()->isCancelled());
        QTRY_COMPARE(bloc.outputText(), QStringLiteral("第2篇") + MessageResultDO::cursor);
        // Frees both handlers at once. Only the second may still change the output, which ends as
        // 第2篇完 without the cursor.
        m_release = true;
        QTRY_COMPARE(bloc.outputText(), QStringLiteral("第2篇完"));
    }

    void closingCancelsTheStream() {
        auto bloc = std::make_unique<CreationFormBLoC>();
        bloc->setTemplate(sampleTemplate());
        awaitTask(bloc->performCreateWork());
        QPointer<CancelToken> running = bloc->currentCancelToken();
        // Something must have arrived before closing, or the comparison below would hold for a
        // stream that never began.
        QTRY_VERIFY(!bloc->outputText().isEmpty());
        const QString shown = bloc->outputText();
        bloc->dispose();
        QVERIFY(!running || running->isCancelled());
        m_release = true; // the service would go on writing
        // The handler polls every 10 ms, so 100 ms with the event loop running leaves time for its
        // last line to be written and, if the cancelling failed, shown.
        QTest::qWait(100);
        QCOMPARE(bloc->outputText(), shown);
        bloc.reset();
        // Keeps the event loop turning so that callbacks already queued would run now, within this
        // test.
        QTest::qWait(50); // nothing may reach the destroyed holder
    }

    // The route's holder gets the template record itself, so entries stay with it, and is
    // disposed with the route, cancelling its request; the result pages take no arguments,
    // whatever a link carries.
    void routes() {
        const CreationTemplateDO record = sampleTemplate();
        // Copies of the record share their controllers: the text set here is found again through
        // the holder's own copy below.
        record.fieldList().at(0).controller()->setText(QStringLiteral("留着"));
        const QVariantMap form = Router::instance()->route(
            QStringLiteral("/workspace/creation_form"),
            {{QStringLiteral("template"), QVariant::fromValue(record)}}, true);
        const QVariantMap properties = form.value("properties").toMap();
        QCOMPARE(properties.keys(), QStringList{"bloc"});
        QPointer<CreationFormBLoC> bloc =
            qobject_cast<CreationFormBLoC*>(properties.value("bloc").value<QObject*>());
        QVERIFY(bloc);
        QCOMPARE(bloc->creationTemplate().id, 9);
        QCOMPARE(bloc->creationTemplate().fieldList().at(0).controller()->text(),
                 QStringLiteral("留着"));
        awaitTask(bloc->performCreateWork());
        QPointer<CancelToken> running = bloc->currentCancelToken();
        // Removal goes by the id the router gave the route. The holder may be deleted only from
        // the event loop, hence the wait for its pointer to clear.
        Router::instance()->routeRemoved(form.value("id").toInt());
        QVERIFY(!running || running->isCancelled());
        QTRY_VERIFY(!bloc);

        // The query is cut from the path, and from=banner does not turn up among the properties.
        const Route detail = Router::generate(
            RouteRequest{QStringLiteral("mirelo:///workspace/creation_detail?from=banner"), {}},
            true);
        QCOMPARE(detail.path, QStringLiteral("/workspace/creation_detail"));
        QVERIFY(detail.properties.isEmpty());
    }
};

QTEST_MAIN(CreationFormTest)
#include "tst_creation_form.moc"
