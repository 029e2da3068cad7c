#include "cli_runtime.h"

#include "commands.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "framework/failure.h"
#include "framework/logger.h"

#include <QLoggingCategory>

void applyLogLevel(bool verbose) {
    if (!verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

namespace {

QCoro::Task<> openCore(const Invocation& invocation) {
    if (!invocation.baseUrl.isEmpty())
        AppSettings::setServiceBaseUrl(invocation.baseUrl);
    if (!invocation.dataDir.isEmpty())
        AppPaths::setDataDirectory(invocation.dataDir);
    // The same order as the program's start: the persisted values first, then the data layer.
    LocalBoxes::openPersistedValues();
    co_await DataSource::init();
}

} // namespace

QCoro::Task<int> runInvocation(Invocation invocation, CliOutput& output) {
    int status = 0;
    // Like the program, an expired login (403) while a token is stored logs out, keeping the
    // local data, so later commands carry no token.
    bool expired = false;
    try {
        co_await openCore(invocation);
        Api::instance().setUserExpiredCallback(
            [&expired] { expired = expired || Prefs::instance().getToken().has_value(); });
        co_await runCommand(invocation, output);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        L::d(
            QStringLiteral("命令失败: %1, trace: %2").arg(failureText(error), failureTrace(error)));
        output.failure(error);
        status = 1;
    }
    Api::instance().setUserExpiredCallback({});
    if (expired) {
        try {
            co_await DataSource::logout(false);
            L::i(QStringLiteral("登录已过期, 已退出登录"));
        } catch (...) {
            output.failure(std::current_exception());
            status = 1;
        }
    }
    LocalBoxes::closeAll();
    co_return status;
}
