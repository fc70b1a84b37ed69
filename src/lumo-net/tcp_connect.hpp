// The TCP half of connect: tries each address in turn within what is left of the time-out.
#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <vector>

#include "lumo-net/address_list.hpp"
#include "lumo-net/connect_error.hpp"
#include "lumo-net/socket.hpp"
#include "lumo-net/socket_timeout.hpp"

namespace net {

// The time-out counts from start, so time spent resolving is already used up. No attempt once
// nothing is left; when every attempt fails the last error decides: Refused, TimedOut or Failed
// (TimedOut also when no attempt was made). The socket comes back in blocking mode.
std::expected<Socket, ConnectError> connect_tcp(const std::vector<SocketAddress>& addresses, const std::string& host,
                                                std::chrono::nanoseconds timeout, Clock::time_point start);

} // namespace net
