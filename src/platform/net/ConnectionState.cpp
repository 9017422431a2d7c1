/*
 * Decides from the kernel's routing tables and the interface addresses whether a default route
 * could lead outside. IsInternetConnected collects the three inputs, and HasOutsideRoute judges
 * them without touching the system itself. It tries the IPv4 table first, then the IPv6 one, and
 * stops at the first route whose interface also holds a fitting address. Input that cannot be read
 * arrives as empty text or an empty list and counts as no route, so failures lean towards "not
 * connected".
 */
#include "platform/net/ConnectionState.h"

#include <QFile>
#include <QStringList>
#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace ks::net {

namespace detail {

namespace {

constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteGateway = 0x0002;
constexpr unsigned kRouteReject = 0x0200;

bool Ipv4MayLeadOutside(const QByteArray& a)
{
    // HasAddress runs this test over a list that mixes both families, so a 16-byte IPv6 address
    // must simply fail here.
    if (a.size() != 4)
        return false;
    // char may be signed: without the cast a first byte of 224 would compare as -32 and slip past
    // the multicast test.
    const auto b = [&](int i) { return quint8(a.at(i)); };
    if (b(0) == 0 || b(0) == 127 || b(0) >= 224) // this host, loopback, multicast
        return false;
    if (b(0) == 169 && b(1) == 254) // link-local
        return false;
    if ((b(0) == 192 && b(1) == 0 && b(2) == 2) || (b(0) == 198 && b(1) == 51 && b(2) == 100)
        || (b(0) == 203 && b(1) == 0 && b(2) == 113)) // documentation ranges: never on a real network
        return false;
    return true;
}

bool Ipv6IsGlobal(const QByteArray& a)
{
    // The mask keeps the top three bits: 0x2A gives 0x20 and passes, while link-local 0xFE and
    // unique-local 0xFD both give 0xE0 and fail.
    if (a.size() != 16 || (quint8(a.at(0)) & 0xE0) != 0x20) // global unicast is 2000::/3
        return false;
    return !(quint8(a.at(0)) == 0x20 && quint8(a.at(1)) == 0x01 && quint8(a.at(2)) == 0x0D
             && quint8(a.at(3)) == 0xB8); // 2001:db8::/32 is documentation
}

bool HasAddress(const QList<InterfaceAddress>& addresses, const QString& iface, bool (*test)(const QByteArray&))
{
    for (const InterfaceAddress& a : addresses) {
        if (a.interface == iface && test(a.address))
            return true;
    }
    return false;
}

// simplified() turns tabs and padding into single blanks, so callers can pick columns by index.
// Blank lines are dropped, so a row has at least one field.
QList<QByteArrayList> Rows(const QByteArray& text)
{
    QList<QByteArrayList> rows;
    for (const QByteArray& line : text.split('\n')) {
        QByteArrayList fields;
        for (const QByteArray& f : line.simplified().split(' ')) {
            if (!f.isEmpty())
                fields.append(f);
        }
        if (!fields.isEmpty())
            rows.append(fields);
    }
    return rows;
}

} // namespace

bool HasOutsideRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes, const QList<InterfaceAddress>& addresses)
{
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; addresses as hex of the raw value.
    for (const QByteArrayList& f : Rows(ipv4Routes)) {
        if (f.size() < 8 || f.at(0) == "Iface" || f.at(0) == "lo")
            continue;
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        const quint32 destination = f.at(1).toUInt(&ok1, 16);
        const quint32 gateway = f.at(2).toUInt(&ok2, 16);
        const unsigned flags = f.at(3).toUInt(&ok3, 16);
        const quint32 mask = f.at(7).toUInt(&ok4, 16);
        if (!(ok1 && ok2 && ok3 && ok4) || destination != 0 || mask != 0 || !(flags & kRouteUp) || (flags & kRouteReject))
            continue;
        // Copying the integer's memory restores network order: on a little-endian machine 0101A8C0
        // becomes the bytes C0 A8 01 01, which is 192.168.1.1.
        QByteArray via(4, '\0');
        std::memcpy(via.data(), &gateway, 4); // the kernel prints the address's raw 32 bits
        // A route without a gateway, such as a point-to-point link, is judged by its interface
        // address alone.
        if ((flags & kRouteGateway) && !Ipv4MayLeadOutside(via))
            continue;
        if (HasAddress(addresses, QString::fromLatin1(f.at(0)), Ipv4MayLeadOutside))
            return true;
    }
    // Destination PrefixLen Source SourcePrefixLen NextHop Metric RefCnt Use Flags Iface.
    for (const QByteArrayList& f : Rows(ipv6Routes)) {
        if (f.size() < 10 || f.at(9) == "lo")
            continue;
        bool ok = false;
        const unsigned flags = f.at(8).toUInt(&ok, 16);
        // The IPv6 table prints fixed-width hex, so the all-zero destination and prefix length can
        // be compared as text.
        if (!ok || f.at(0) != QByteArray(32, '0') || f.at(1) != "00" || !(flags & kRouteUp) || (flags & kRouteReject))
            continue;
        if (HasAddress(addresses, QString::fromLatin1(f.at(9)), Ipv6IsGlobal))
            return true;
    }
    return false;
}

QList<InterfaceAddress> UpInterfaceAddresses()
{
    QList<InterfaceAddress> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    // The list has one entry per address, so an interface can appear several times; an entry
    // without an address has a null ifa_addr.
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        InterfaceAddress a;
        a.interface = QString::fromLocal8Bit(i->ifa_name);
        if (i->ifa_addr->sa_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            // The bytes are copied, because the list they come from is freed before returning.
            a.address = QByteArray(reinterpret_cast<const char*>(&in->sin_addr), 4);
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            a.address = QByteArray(reinterpret_cast<const char*>(&in6->sin6_addr), 16);
        } else {
            continue;
        }
        addresses.append(a);
    }
    ::freeifaddrs(list);
    return addresses;
}

} // namespace detail

bool IsInternetConnected()
{
    // An unreadable file, such as the IPv6 table on a kernel without IPv6, gives no rows and
    // leaves the decision to the other family.
    auto readAll = [](const char* path) {
        QFile f(QString::fromLatin1(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    return detail::HasOutsideRoute(readAll("/proc/net/route"), readAll("/proc/net/ipv6_route"), detail::UpInterfaceAddresses());
}

} // namespace ks::net
