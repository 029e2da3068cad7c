#pragma once

#include "core/server_options.h"

namespace devserver {

class AccountStore;
class AnswerSource;
class FeedbackStore;
class ServerLog;
class SmsCodes;
class StopSignal;
class UploadStore;

// What the endpoint handlers share. Everything here outlives the HTTP worker threads.
struct ServiceContext {
    const ServerOptions& options;
    ServerLog& log;
    AccountStore& accounts;
    SmsCodes& smsCodes;
    UploadStore& uploads;
    FeedbackStore& feedback;
    AnswerSource& answers;
    const StopSignal& stopping;
    Clock now;
};

} // namespace devserver
