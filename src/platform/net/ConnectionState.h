#pragma once
// Whether a route to the outside exists: the test the program makes before it checks for updates
// or posts its usage. It reads the system's routing tables and addresses only; it sends nothing.
#include <QByteArray>
#include <QList>
#include <QString>

namespace ks::net {

// True when a default route leads through an interface that is up to a gateway that may lead
// outside, from an address that may reach it: IPv4 with a gateway and an address outside the
// loopback, link-local and documentation ranges (private networks behind a router count), or
// IPv6 with a global address (2000::/3, not the documentation range).
bool IsInternetConnected();

namespace detail {

struct InterfaceAddress {
    QString interface;
    QByteArray address; // 4 bytes (IPv4) or 16 bytes (IPv6), network order
};

// The decision of IsInternetConnected from the texts of /proc/net/route and /proc/net/ipv6_route
// and the addresses of the interfaces that are up.
bool HasOutsideRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes, const QList<InterfaceAddress>& addresses);

// The IPv4 and IPv6 addresses of the interfaces that are up, the loopback left out.
QList<InterfaceAddress> UpInterfaceAddresses();

} // namespace detail
} // namespace ks::net
