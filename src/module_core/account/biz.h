#pragma once

#include <QString>
#include <optional>

// Input checks of the account screens. Each fails with a TextFailure whose text is what the
// error handler shows; the first failing check wins.
namespace Biz {

// The agreement must be exactly accepted, then the phone and the code must be filled in.
void checkLogin(std::optional<bool> agreed, const QString& phone, const QString& code);
// A code can only be asked for a phone number that was typed.
void checkFetchCaptcha(const std::optional<QString>& phone);

} // namespace Biz

// Whether a login token is stored.
bool gLoggedIn();
