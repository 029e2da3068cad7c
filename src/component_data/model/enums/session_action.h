#pragma once

// Actions of a session list item's menu. `delete` is a C++ keyword, hence the underscore.
enum class SessionAction { delete_ };
