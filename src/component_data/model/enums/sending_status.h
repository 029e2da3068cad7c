#pragma once

// Whether a chat is waiting for an answer.
enum class SendingStatus { idle, processing };
