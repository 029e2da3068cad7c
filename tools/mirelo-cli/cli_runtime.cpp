#include "cli_runtime.h"

#include "commands.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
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
    try {
        co_await openCore(invocation);
        co_await runCommand(invocation, output);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        L::d(
            QStringLiteral("命令失败: %1, trace: %2").arg(failureText(error), failureTrace(error)));
        output.failure(error);
        status = 1;
    }
    LocalBoxes::closeAll();
    co_return status;
}
