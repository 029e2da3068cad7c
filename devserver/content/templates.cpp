/*
 * Holds the writing templates as a constant table and turns it into the JSON list sent to clients.
 * creationTemplates owns the table, and both the lookup by id and the list builder read it from
 * there, so a new entry shows up in both. Optional field settings stay unset in the table and
 * become JSON null in the list.
 */
#include "content/templates.h"

namespace devserver {

// Built once on the first call and never changed afterwards, so references and pointers into it
// stay valid until the program ends.
const std::vector<CreationTemplate>& creationTemplates() {
    // Rows are filled by position: id, label, type, required, minimum length, maximum length,
    // placeholder, options, default. The first field thus takes "10" to "500" characters. An empty
    // {} means unset, which is not the same as "0": the first reaches the client as null, the
    // second as the text "0".
    static const std::vector<CreationTemplate> list{
        {1,
         "工作周报",
         "列出本周进展, 自动整理成条理清晰的周报",
         0,
         5210,
         {
             {"done", "本周完成", "textarea", true, "10", "500", "逐条写下本周完成的工作", {}, {}},
             {"plan", "下周计划", "textarea", false, "0", "300", {}, {}, {}},
             {"team", "所在团队", "input", false, {}, "20", "例如: 客户端组", {}, {}},
             {"tone", "语气", "radio", true, {}, {}, {}, "正式,轻松,简洁", "正式"},
         }},
        {2,
         "营销文案",
         "为产品写一段适合社交平台发布的推广文案",
         1,
         3876,
         {
             {"product", "产品名称", "input", true, "1", "30", "例如: 山茶花护手霜", {}, {}},
             {"selling_points", "产品卖点", "textarea", true, "5", "300", {}, {}, {}},
             {"platform",
              "发布平台",
              "select",
              true,
              {},
              {},
              "请选择发布平台",
              "微博,小红书,抖音,微信公众号",
              "小红书"},
             {"style", "文案风格", "checkbox", false, {}, {}, {}, "幽默,文艺,专业,热情", "热情"},
             {"length", "篇幅", "select", false, {}, {}, {}, "100字,300字,500字", {}},
         }},
        {3,
         "请假条",
         "填好日期和原因, 生成一张得体的请假条",
         2,
         1984,
         {
             {"name", "姓名", {}, true, "2", "10", {}, {}, {}},
             {"kind", "请假类型", "radio", true, {}, {}, {}, "事假,病假,年假,调休", {}},
             // A type the client does not know: it must fall back to a single-line field.
             {"date", "请假日期", "date", true, {}, "30", "例如: 6月3日至6月5日", {}, {}},
             {"reason", "请假原因", "textarea", false, "0", "200", {}, {}, {}},
         }},
        {4,
         "古诗创作",
         "选定主题和意象, 写一首诗",
         -1,
         862,
         {
             {"topic", "主题", "input", true, "1", "12", "例如: 思乡", {}, {}},
             {"form",
              "体裁",
              "select",
              true,
              {},
              {},
              {},
              "五言绝句,七言绝句,五言律诗,现代诗",
              "七言绝句"},
             {"images", "意象", "checkbox", false, {}, {}, {}, "明月,春风,江河,远山,落叶,孤舟", {}},
         }},
        {5,
         "自由写作",
         "想写什么就写什么, 不限篇幅",
         3,
         0,
         {
             // No length limits: one field gives none, the other gives zeros.
             {"title", "标题", "input", false, "0", "0", "可以不填", {}, {}},
             {"request", "写作要求", "textarea", true, {}, {}, "描述你想要的文字", {}, {}},
         }},
    };
    return list;
}

// Returns a pointer into the static table, which the caller must not delete, or nullptr for an
// unknown id. The first match wins, so a repeated id would hide the later template.
const CreationTemplate* findTemplate(std::int64_t id) {
    for (const CreationTemplate& candidate : creationTemplates()) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

Json templateList(const std::string& origin) {
    // Keeps an unset value apart from an empty text: unset becomes null, while a set value,
    // including the length limits, is sent as a string.
    const auto text = [](const std::optional<std::string>& value) {
        return value ? Json(*value) : Json(nullptr);
    };
    Json list = Json::array();
    // Follows the order of the table, so moving an entry there also moves it in the client's list.
    for (const CreationTemplate& entry : creationTemplates()) {
        Json fields = Json::array();
        for (const TemplateField& field : entry.fields)
            fields.push_back(Json{{"id", field.id},
                                  {"name", field.name},
                                  {"type", text(field.type)},
                                  {"required", field.required},
                                  {"max_length", text(field.maxLength)},
                                  {"min_length", text(field.minLength)},
                                  {"placeholder", text(field.placeholder)},
                                  {"options", text(field.options)},
                                  {"default_value", text(field.defaultValue)}});
        // Badges count from 0 but the picture files from 1, so badge 0 gives "/static/badge-1.png"
        // and badge 3 gives "/static/badge-4.png". A negative badge gives an empty address without
        // the origin.
        const std::string image =
            entry.badge < 0 ? ""
                            : origin + "/static/badge-" + std::to_string(entry.badge + 1) + ".png";
        list.push_back(Json{{"id", entry.id},
                            {"name", entry.name},
                            {"description", entry.description},
                            {"image", image},
                            {"fields", fields},
                            {"used_count", entry.usedCount}});
    }
    return list;
}

} // namespace devserver
