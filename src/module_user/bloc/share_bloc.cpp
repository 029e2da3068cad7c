/*
 * Fetches the user's inviter record into m_inviter and ties that value to persistent storage under
 * inviterKey, converting it to and from JSON. The constructor sets up the persistence, so it is in
 * place before refresh() can start a fetch.
 */
#include "share_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "framework/persist/persisted.h"

namespace {

QCoro::Task<std::optional<InviterDO>> fetchInviter() {
    co_return std::optional<InviterDO>(co_await Api::instance().getUserInviter());
}

QCoro::Task<> updateQuietly(Fetchable<std::optional<InviterDO>>& inviter) {
    co_await inviter.update();
}

} // namespace

ShareBLoC::ShareBLoC(QObject* parent)
    : QObject(parent)
    , m_inviter(QStringLiteral("邀请信息"), fetchInviter, std::optional<InviterDO>(InviterDO{}),
                {.acceptEmpty = true}) {
    // The reader and writer must stay a matching pair, since figures kept by one run are read by a
    // later one.
    persist<std::optional<InviterDO>>(
        m_inviter, inviterKey,
        {.reader = [](const Json& json) -> std::optional<InviterDO> {
             return InviterDO::fromJson(json);
         },
         .writer = [](const std::optional<InviterDO>& inviter) { return inviter->toJson(); }});
}

void ShareBLoC::refresh() {
    spawn(updateQuietly(m_inviter));
}
