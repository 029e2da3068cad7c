#pragma once

#include <QCoro/QCoroTask>

class Packages;
class Devices;
class Prefs;
class Api;

// The locator of the process-wide data singletons.
class DataSource {
public:
    static Packages& package();
    static Devices& device();
    static Prefs& prefs();
    static Api& remote();

    // Loads package and device information and opens the local store, all at once.
    static QCoro::Task<> init();

    // Forgets the login; with `clearData` also every session and every persisted value (the
    // agreement, preferences, cached lists and message lists). False when the credential store
    // kept the token (the program still stays logged out, see PrefsUser::logout).
    static QCoro::Task<bool> logout(bool clearData);
};
