// create: a piece of writing from a template, printed as it grows.
#include "answer_printer.h"
#include "commands.h"

#include "component_data/data_source/remote/api.h"

QCoro::Task<> runCreate(const Invocation& invocation, CliOutput& output) {
    Json fields = Json::object();
    for (const auto& [id, value] : invocation.fields)
        fields[id.toStdString()] = value.toStdString();
    CancelToken cancel;
    co_await printAnswer(ApiX::createWork(&cancel, std::move(fields), invocation.templateId),
                         output);
}
