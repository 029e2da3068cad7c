#include "startup.h"

#include "first_frame.h"

#include "component_constant/l10n/app_localization_delegate.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_ui/fonts/app_fonts.h"
#include "component_ui/media/picked_files.h"
#include "component_vendor/monitor/monitor.h"
#include "component_vendor/sharing/share_files.h"
#include "component_vendor/speech_to_text/system_stt.h"
#include "component_vendor/text_to_speech/platform_text_to_speech.h"
#include "component_vendor/vendor_services.h"
#include "framework/failure.h"
#include "framework/heap_trim.h"
#include "framework/logger.h"
#include "framework/observable/observable_defaults.h"
#include "framework/persist/persisted.h"
#include "framework/persist/value_store.h"
#include "framework/start_routine.h"
#include "framework/state_defaults.h"
#include "framework/toasts.h"
#include "module_core/account/user_bloc.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/bloc/local/in_flight_exchange.h"
#include "module_core/router/navigator.h"
#include "module_user/user_routes.h"
#include "module_workspace/workspace_routes.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_IndexPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UserPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_LifestylePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_AppPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_MainPlugin)

namespace {

bool g_showWindowWhenReady = false;

// The first read of the user state loads its persisted values.
bool agreementAccepted() {
    return UserBLoC::instance()->protocolAgreed().value().value_or(false);
}

// Apple phones dictate through the system recogniser, every other platform through the cloud
// one; only phones prepare it at the vendor start step.
void installSpeechInput() {
    if (Flags::platform() == Flags::Platform::IOS) {
        // This build carries no system recogniser of its own: the stand-in reports it unavailable.
        static NoSystemRecognizer none;
        static SystemSTT system(&none);
        SpeechToText::install(&system);
    }
    prepareSpeechInputOnStart(Flags::isMobile());
}

// The window icon at the largest size a window system shows it: the launcher picture is
// 512 pixels across, which X would carry in every window's properties at 2 MB.
QIcon windowIcon() {
    QImageReader reader(QStringLiteral(":/assets/images/ic_launcher.png"));
    reader.setScaledSize(QSize(128, 128));
    return QIcon(QPixmap::fromImage(reader.read()));
}

QUrl rootViewAddress() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/Main/Main.qml"));
}

// What the start leaves until its first frame is on screen, because that frame does not show it.
void finishAfterFirstFrame() {
    QGuiApplication::setWindowIcon(windowIcon());
    AppFonts::codeFamily(); // before the first chat shows code
    // What building the first screen and reading the boxes freed goes back to the system.
    trimHeapSoon(std::chrono::milliseconds(1500));
}

} // namespace

QCoro::Task<> initComponentData() {
    L::i(QStringLiteral("启动: initComponentData"));
    co_await DataSource::init();
    clearShareFiles();  // pictures an earlier run left for the share sheet
    clearPickedFiles(); // copies of picked pictures an earlier run did not send
}

QCoro::Task<> initComponentUI() {
    L::i(QStringLiteral("启动: initComponentUI"));
    // Phones keep to portrait-up; the phone layers apply it, desktops have nothing to restrict.
    StateDefaults::instance()->install(
        QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/NoData.qml")),
        QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/ErrorOccurred.qml")),
        QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/VectorAnimation.qml")));
    ObservableDefaults::firstPage = 1;
    // Answers are read aloud by the platform's engine, which starts when first used; like every
    // vendor service it lives for the whole run.
    static auto* speech = new PlatformTextToSpeech();
    TextToSpeech::install(speech);
    installSpeechInput();
    if (Flags::isDesktop())
        g_showWindowWhenReady = true; // shown and focused as soon as the root window exists
    co_return;
}

QCoro::Task<> initModuleCore() {
    L::i(QStringLiteral("启动: initModuleCore"));
    // What the last run had in flight when it ended goes back into its chats before any opens.
    if (Prefs::instance().isInitialised() && ValueStore::current())
        foldInFlightExchanges(*ValueStore::current());
    installUserExpiredReaction([] { Navigator::instance()->replaceAll(QStringLiteral("/")); });
    installUserRoutes(); // the account screens' state holders come with their routes
    registerWorkspaceRoutes();
    co_return;
}

QCoro::Task<> disposeComponentVender() {
    disposeSpeechInput();
    co_return;
}

QCoro::Task<> disposeModuleCore() {
    co_return;
}

void saveEverythingNow() {
    ChatBLoC::flushAllStoredMessages();
    PendingWrites::flushAll();
    LocalBoxes::flushAll();
}

void settleBeforeQuit() {
    ChatBLoC::endAllForQuit();
    PendingWrites::flushAll();
}

void tellSetAsideBoxes() {
    QStringList names;
    for (const SetAsideBox& box : LocalBoxes::store().takeSetAside())
        names << box.name;
    if (!names.isEmpty())
        Toasts::instance()->show(
            QStringLiteral("本地数据 %1 已损坏, 已另存备份并重新开始").arg(names.join(u'、')));
}

void openPersistedValues() {
    try {
        LocalBoxes::openPersistedValues();
    } catch (const Failure& e) {
        // Another running copy holds the boxes, or the disk refuses: run without keeping state.
        L::e(QStringLiteral("无法打开持久化数据: %1; 本次运行的设置不会被保存").arg(e.text()));
        static MemoryValueStore memory;
        ValueStore::setCurrent(&memory);
    }
}

Startup::Startup()
    : m_engine(std::make_unique<QQmlApplicationEngine>()) {
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

Startup::~Startup() = default;

QQuickWindow* Startup::window() const {
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

void Startup::buildRootView() {
    L::i(QStringLiteral("启动: 构建根视图"));
    AppLocalizationDelegate::load(
        AppLocalizationDelegate::resolve(QLocale::system().uiLanguages()));
    const bool agreed = agreementAccepted();
    auto attach = [this] {
        m_engine->load(rootViewAddress());
        m_rootTypes.reset();
        QQuickWindow* root = window();
        if (!root) {
            L::e(QStringLiteral("根视图创建失败"));
            return;
        }
        reportFirstFrameIfAsked(root);
        onFirstFrame(root, [] { QTimer::singleShot(0, finishAfterFirstFrame); });
        if (g_showWindowWhenReady) {
            root->show();
            root->requestActivate();
        } else {
            root->showFullScreen();
        }
    };
    if (agreed)
        Monitor::instance().runApp(attach);
    else
        attach();
}

QCoro::Task<> Startup::run() {
    // Only loaded here, not made: the pre-run step mostly waits (for the credential store), and
    // meanwhile the engine's loader thread reads the root view's files and modules, so that the
    // app step finds them ready.
    m_rootTypes = std::make_unique<QQmlComponent>(m_engine.get(), rootViewAddress(),
                                                  QQmlComponent::Asynchronous);
    co_await runStartRoutine({
        // The interface kit and the core module (with the expired-login reaction) do not
        // depend on the local store: a failing data step is logged and they still run.
        .preRun = []() -> QCoro::Task<> {
            co_await runPreRunPart("initComponentData", initComponentData);
            co_await runPreRunPart("initComponentUI", initComponentUI);
            co_await runPreRunPart("initModuleCore", initModuleCore);
        },
        .app =
            [this] {
                buildRootView();
                tellSetAsideBoxes();
            },
        .postRun = []() -> QCoro::Task<> {
            if (agreementAccepted())
                co_await initComponentVendor();
        },
    });
    L::i(QStringLiteral("启动完成"));
}
