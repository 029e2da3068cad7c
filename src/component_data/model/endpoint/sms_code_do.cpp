/*
 * Converts the result of sending a code between JSON and its record. The code may arrive quoted or
 * as a number: 4821 becomes "4821".
 */
#include "sms_code_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

SmsCodeDO SmsCodeDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "SmsCodeDO");
    return {
        .code = r.text("code"),
        .interval = r.integer("interval"),
    };
}

nlohmann::ordered_json SmsCodeDO::toJson() const {
    return {
        {"code", value(code)},
        {"interval", value(interval)},
    };
}

// The text includes the code, so it must not be logged either.
QString SmsCodeDO::toString() const {
    return record_json::indentedText(toJson());
}
