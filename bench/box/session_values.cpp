/*
 * Builds a nested record from an id alone, so the same id gives the same value on every run. The
 * id is worked into texts and numbers, which makes records differ while their size stays nearly
 * constant. The inner prompt object is built first and then moved into the outer one.
 */
#include "session_values.h"

#include <string>

BoxValue sessionValue(int id) {
    const std::string n = std::to_string(id);
    // The remainders keep the numbers in a narrow range: id 123 gives prompt id 43 and used_count
    // 1226.
    BoxValue prompt = {
        {"id", 40 + id % 20},
        {"title", "写作助手 " + n},
        {"description", "Helps with letters, reports and short stories."},
        {"content", "You are a careful writing assistant. Answer in the user's language, keep "
                    "the tone friendly and precise, ask for missing details before writing, and "
                    "format longer answers with headings and lists. Session " +
                        n},
        {"created_at", "2024-03-01T08:00:00Z"},
        {"updated_at", "2024-05-17T12:30:00Z"},
        {"categories", BoxValue::array({{{"id", 3}, {"name", "写作"}}})},
        {"type", "chat"},
        {"used_count", 1200 + id % 97},
        {"image", "https://example.org/assistants/writer.png"},
        {"avatar", "https://example.org/assistants/writer-avatar.png"},
        {"preset_messages", BoxValue::array()},
        {"isSelected", false},
    };
    // The LL suffixes keep the time in 64 bits; id 123 gives updateAt 1700000123000 and
    // messageCount 10.
    return {
        {"id", id},
        {"title", "聊天 " + n + ": planning the spring trip"},
        {"updateAt", 1700000000000LL + id * 1000LL},
        {"systemPrompt", std::move(prompt)},
        {"lastSendMessage", "Could you shorten the second paragraph and keep the dates? " + n},
        {"lastReceiveMessage",
         "Here is a shorter version of the second paragraph. I kept every date and the names of "
         "the places, and moved the note about tickets to the end so the plan reads in order. " +
             n},
        {"messageCount", 7 + id % 30},
        {"icon", nullptr},
        {"isSelected", false},
    };
}
