/*
 * Lets data-driven tests handle different record types through one function signature. Two
 * templates turn a type's own readers and writers into plain functions, a table keyed by text
 * holds them, and a caller picks one by name and hands it parsed JSON. A separate helper loads
 * such JSON from a test data file and ends the program when the file cannot be opened.
 */
#pragma once

#include "component_data/model/chat/code_block.h"
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/session_do.h"
#include "component_data/model/endpoint/app_upgrade_do.h"
#include "component_data/model/endpoint/banner_do.h"
#include "component_data/model/endpoint/content_do.h"
#include "component_data/model/endpoint/creation_template_do.h"
#include "component_data/model/endpoint/image_do.h"
#include "component_data/model/endpoint/inviter_do.h"
#include "component_data/model/endpoint/sms_code_do.h"
#include "component_data/model/endpoint/token_do.h"
#include "component_data/model/endpoint/user_profile_do.h"

#include <QFile>
#include <QString>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

// Every record kind by name, as a function that reads a JSON value and writes the record back.
// "X list" names the list form of X. Tests name kinds in their data rows.
namespace record_kinds {

using Json = nlohmann::ordered_json;
using Rewrite = std::function<Json(const Json&)>;

// Fits a type with a static fromJson and a toJson member. A failure thrown while reading passes
// through to the caller, which the tests for wrong types rely on.
template <class Record> Json rewriteOne(const Json& json) {
    return Record::fromJson(json).toJson();
}
// Uses the type's list functions instead of looping over rewriteOne, so their handling of a value
// that is not an array is tested too.
template <class Record> Json rewriteList(const Json& json) {
    return Record::toJsonList(Record::fromJsonList(json));
}

// The table is built on the first call and shared by later ones.
inline const std::map<QString, Rewrite>& all() {
    static const std::map<QString, Rewrite> kinds = {
        {"SessionDO", rewriteOne<SessionDO>},
        {"PromptDO", rewriteOne<PromptDO>},
        {"PromptDO list", rewriteList<PromptDO>},
        {"PromptCategoryDO", rewriteOne<PromptCategoryDO>},
        {"PresetMessageDO", rewriteOne<PresetMessageDO>},
        {"PresetMessageDO list", rewriteList<PresetMessageDO>},
        {"MessageResultDO", rewriteOne<MessageResultDO>},
        {"MessageResultDO list", rewriteList<MessageResultDO>},
        {"GptDetailDO", rewriteOne<GptDetailDO>},
        {"GptChoicesDO", rewriteOne<GptChoicesDO>},
        {"CodeBlock", rewriteOne<CodeBlock>},
        {"PromptAttachmentDO", rewriteOne<PromptAttachmentDO>},
        {"UserProfileDO", rewriteOne<UserProfileDO>},
        {"TokenDO", rewriteOne<TokenDO>},
        {"SmsCodeDO", rewriteOne<SmsCodeDO>},
        {"ContentDO", rewriteOne<ContentDO>},
        {"AppUpgradeDO", rewriteOne<AppUpgradeDO>},
        {"InviterDO", rewriteOne<InviterDO>},
        {"ImageDO", rewriteOne<ImageDO>},
        {"BannerDO", rewriteOne<BannerDO>},
        {"BannerImageDO", rewriteOne<BannerImageDO>},
        {"CreationTemplateDO", rewriteOne<CreationTemplateDO>},
        {"CreationTemplateDO list", rewriteList<CreationTemplateDO>},
        {"CreationTemplateFieldDO", rewriteOne<CreationTemplateFieldDO>},
    };
    return kinds;
}

inline Json rewrite(const QString& kind, const Json& json) {
    // at() throws for a name that is not in the table, so a misspelt kind fails its test instead
    // of adding an empty function.
    return all().at(kind)(json);
}

// A JSON file of tests/fixtures/model.
inline Json fixture(const char* fileName) {
    // The macro must expand to a string literal, because it is joined with "/" at compile time.
    QFile file(QStringLiteral(MIRELO_MODEL_FIXTURES "/") + QLatin1String(fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open the fixture %s", fileName);
    return Json::parse(file.readAll().toStdString());
}

} // namespace record_kinds
