/*
 * Reads two developer values at start-up and swaps parts of the program to suit: the platform, the
 * package downloads and the speech recogniser. A blank value leaves its part alone, and an unknown
 * platform or invalid script is logged without ending the start. The application object must exist
 * first, because the replacements are handed qApp.
 */
#include "developer_switches.h"

#include "component_data/data_source/local/flags.h"
#include "component_vendor/asr_plugin/scripted_asr_native.h"
#include "component_vendor/upgrade/simulated_upgrade_service.h"
#include "developer_switch_values.h"
#include "framework/failure.h"
#include "framework/logger.h"

#include <QCoreApplication>

namespace {

std::optional<Flags::Platform> platformNamed(const QString& name) {
    // Case is ignored, so "android" works as well.
    if (name.compare(QLatin1String("Android"), Qt::CaseInsensitive) == 0)
        return Flags::Platform::Android;
    if (name.compare(QLatin1String("IOS"), Qt::CaseInsensitive) == 0)
        return Flags::Platform::IOS;
    return std::nullopt;
}

// This machine has no package download service: a simulated one goes through every status,
// its first download failing part-way.
void useSimulatedDownloads() {
    UpgradeService::use(
        new SimulatedUpgradeService({.tickMs = 300, .step = 7.25, .failFirstAt = 40}, qApp));
    L::w(QStringLiteral("开发构建: 安装包下载使用模拟服务"));
}

} // namespace

void applyDeveloperSwitches() {
    const QString platform = QString::fromUtf8(developerPlatform);
    if (!platform.isEmpty()) {
        if (const auto chosen = platformNamed(platform)) {
            Flags::overrideForTest(*chosen);
            L::w(QStringLiteral("开发构建: 按平台运行 ") + platform);
            if (*chosen == Flags::Platform::Android)
                useSimulatedDownloads();
        } else {
            L::w(QStringLiteral("开发构建: 未知的平台 ") + platform);
        }
    }
    const QByteArray script(developerAsrScript);
    // Trimming serves this test only; the parser gets the script as written.
    if (script.trimmed().isEmpty())
        return;
    try {
        // The script is parsed before anything is installed, so a Failure from fromJson leaves the
        // recogniser as it was.
        auto* native = new ScriptedAsrNative(AsrScript::fromJson(script), qApp);
        MethodChannel::installNative(QStringLiteral("asr_plugin"), native);
        L::w(QStringLiteral("开发构建: 语音识别使用脚本回放"));
    } catch (const Failure& failure) {
        L::w(QStringLiteral("开发构建: 语音识别脚本无效: ") + failure.text());
    }
}
