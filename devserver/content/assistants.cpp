/*
 * Serves a fixed catalogue of assistants and suggested messages as JSON. The data sits in constant
 * tables of plain structs; assistantList filters and converts the assistants, presetMessageList
 * converts the common suggestions. Categories are shared objects that the assistants point to, and
 * they are written out in full under each assistant. Nothing changes after the tables are built,
 * so calls do not affect each other and results keep the order of the tables.
 */
#include "content/assistants.h"

#include <optional>
#include <vector>

namespace devserver {

namespace {
struct Category {
    std::int64_t id;
    const char* name;
    const char* description;
    const char* color;
};

// The assistants hold pointers to these objects, so they must exist for as long as the list does.
// The ids are what a category filter is compared with.
const Category productivity{1, "效率工具", "写代码、翻译、整理文字", "#5355EA"};
const Category learning{2, "学习成长", "语言练习与知识问答", "#22C55E"};
const Category life{3, "生活助手", "出行、健身与日常安排", "#F59E0B"};

// The ids used below are the assistant's id times 100 plus a running number, which keeps them
// apart from each other and from the common presets 1 to 6.
struct Preset {
    std::int64_t id;
    const char* message;
};

// The list below fills this by position, so a new or moved member means changing the entries as
// well. Only a trailing member with a default may be left out, as withImage mostly is.
struct Assistant {
    std::int64_t id;
    const char* title;
    const char* description;
    const char* content;
    std::vector<const Category*> categories;
    std::optional<std::int64_t> usedCount; // none: the service has not counted yet
    // Counted from zero, while the image files count from one. Two assistants may share a number.
    int badge;
    std::vector<Preset> presets;
    bool withImage = true; // false: the card shows the client's own placeholder
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<Assistant>& assistants() {
    static const std::vector<Assistant> list{
        {1,
         "编程助手",
         "解释代码、查找错误、写出示例",
         "你是一名经验丰富的软件工程师。回答时先给出结论, 再用简洁的代码示例说明, 代码块注明语言。",
         {&productivity},
         12873,
         0,
         {{101, "用 Python 写一个快速排序, 并解释它的时间复杂度"},
          {102, "Go 语言里 goroutine 泄漏通常是怎么造成的?"},
          {103, "帮我把这段 Java 代码改写成 Dart"}}},
        {2,
         "翻译官",
         "中英日法互译, 保留语气",
         "你是一名专业译者。把用户给出的文字翻译成目标语言, 保持原文语气; "
         "未指明目标语言时在中文与英文之间互译。",
         {&productivity, &learning},
         9342,
         1,
         {{201, "把“今天的会议改到下午三点”翻译成英文和日文"},
          {202, "Translate into Chinese: The early bird catches the worm."}}},
        {3,
         "写作教练",
         "润色文章、拟标题、改病句",
         "你是一名中文写作教练。指出文字中的问题, 给出修改后的版本, 并说明修改理由。",
         {&productivity},
         6120,
         2,
         {{301, "帮我给一篇介绍秋天的散文想五个标题"},
          {302, "这句话有语病吗: 通过这次活动, 使我明白了很多道理。"}}},
        {4,
         "英语口语陪练",
         "用简单的英语和你聊天并纠错",
         "You are a friendly English speaking partner. Reply in simple English, then list the "
         "user's mistakes with corrections in Chinese.",
         {&learning},
         4518,
         3,
         {{401, "Let's talk about your favourite food."},
          {402, "How do I introduce myself in a job interview?"}}},
        {5,
         "旅行规划师",
         "按预算与天数安排行程",
         "你是一名旅行规划师。按天列出行程, 给出交通、住宿与预算建议, 必要时用表格汇总。",
         {&life},
         3307,
         4,
         {{501, "帮我规划一个三天两晚的杭州行程, 预算 2000 元"}}},
        {6,
         "健身教练",
         "制定训练计划与饮食建议",
         "你是一名持证健身教练。根据用户的目标与条件给出循序渐进的训练计划, 提醒安全事项。",
         {&life, &learning},
         2764,
         5,
         // No suggestions of its own: the chat then offers the common list.
         {}},
        {7,
         "美食顾问",
         "家常菜谱、食材搭配与营养建议",
         "你是一名家常菜厨师与营养师。给出做法时列出食材用量与步骤, 并提示营养搭配。",
         {&life},
         // A new assistant: nobody counted yet, no picture of its own.
         std::nullopt,
         0,
         {{701, "冰箱里有鸡蛋、番茄和青椒, 晚饭做什么?"}},
         false},
    };
    return list;
}

Json categoryJson(const Category& category) {
    return Json{{"id", category.id},
                {"name", category.name},
                {"description", category.description},
                {"color", category.color}};
}

// Carries its own system message because no assistant stands behind it to supply one.
struct CommonPreset {
    std::int64_t id;
    const char* systemMessage;
    const char* message;
};

const std::vector<CommonPreset>& commonPresets() {
    static const std::vector<CommonPreset> list{
        {1, "", "给我讲一个关于宇宙的冷知识"},
        {2, "", "用 Python 写一个读取 CSV 并统计每列平均值的脚本"},
        {3, "", "帮我制定一份适合上班族的一周健身计划"},
        {4, "", "用一个表格比较 Go、Java 和 Dart 的特点"},
        {5, "", "把“你好, 世界”翻译成英文、日文和法文"},
        {6, "你是一名耐心的老师。", "用小学生能听懂的话解释什么是人工智能"},
    };
    return list;
}
} // namespace

// Both filters must pass when both are given; no category and an empty keyword return the full
// list. origin goes straight in front of "/static/", so it should not end in a slash.
Json assistantList(const std::string& origin, std::optional<std::int64_t> categoryId,
                   const std::string& keyword) {
    Json list = Json::array();
    for (const Assistant& assistant : assistants()) {
        // Category 2 gives assistants 2, 4 and 6. An id that no assistant has gives an empty
        // array, not an error.
        if (categoryId) {
            bool inCategory = false;
            for (const Category* category : assistant.categories)
                inCategory = inCategory || category->id == *categoryId;
            if (!inCategory)
                continue;
        }
        // A case-sensitive substring search in title and description; the prompt in content is not
        // searched. "教练" finds assistants 3 and 6, and with category 2 only 6.
        if (!keyword.empty() && std::string(assistant.title).find(keyword) == std::string::npos &&
            std::string(assistant.description).find(keyword) == std::string::npos)
            continue;

        Json categories = Json::array();
        for (const Category* category : assistant.categories)
            categories.push_back(categoryJson(*category));
        // Each suggestion repeats the assistant's prompt as its system message. Starting from an
        // array keeps the result [] rather than null for assistant 6, which has none.
        Json presets = Json::array();
        for (const Preset& preset : assistant.presets)
            presets.push_back(Json{{"id", preset.id},
                                   {"system_message", assistant.content},
                                   {"message", preset.message}});
        // Badge 0 becomes badge-1.png and badge 5 becomes badge-6.png.
        const std::string badge =
            origin + "/static/badge-" + std::to_string(assistant.badge + 1) + ".png";
        // Unknown values are sent as null with their key still present. Assistant 7 has a null
        // used_count, which is not the same as 0, and a null image, yet its avatar still points to
        // a badge.
        list.push_back(
            Json{{"id", assistant.id},
                 {"title", assistant.title},
                 {"description", assistant.description},
                 {"content", assistant.content},
                 {"created_at", "2024-03-01 09:00:00"},
                 {"updated_at", "2024-06-18 17:30:00"},
                 {"categories", categories},
                 {"type", "1"},
                 {"used_count", assistant.usedCount ? Json(*assistant.usedCount) : Json(nullptr)},
                 {"image", assistant.withImage ? Json(badge) : Json(nullptr)},
                 {"avatar", badge},
                 {"preset_messages", presets}});
    }
    return list;
}

// Uses the same three keys as an assistant's preset_messages. An empty system message is sent as
// an empty string, not left out.
Json presetMessageList() {
    Json list = Json::array();
    for (const CommonPreset& preset : commonPresets())
        list.push_back(Json{{"id", preset.id},
                            {"system_message", preset.systemMessage},
                            {"message", preset.message}});
    return list;
}

} // namespace devserver
