#include "login_steps.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "module_core/account/user_bloc.h"

QCoro::Task<bool> completeLogin(TokenDO token) {
    co_await Prefs::instance().saveToken(token); // before the profile, so a failed fetch keeps it
    co_await UserBLoC::instance()->user().update();
    co_return token.isLogin();
}
