#pragma once

// How a writing template's field is entered.
enum class TemplateFieldType { input, textarea, select, checkbox, radio };
