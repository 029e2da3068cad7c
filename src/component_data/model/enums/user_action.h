#pragma once

// Entries of the account menu, in menu order.
enum class UserAction { share, settings, login, feedback, unregister, logout };
