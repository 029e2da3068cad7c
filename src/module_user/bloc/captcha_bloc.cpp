/*
 * Replaces the number the base constructor may have filled in with the one the page was opened
 * with.
 */
#include "captcha_bloc.h"

CaptchaBLoC::CaptchaBLoC(const QString& phone, QObject* parent)
    : CaptchaBLoCMixin(parent) {
    phoneController()->setText(phone);
}
