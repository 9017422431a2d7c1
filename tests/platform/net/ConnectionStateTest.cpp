/*
 * Checks the decision whether this machine has a way to the outside, which rests on the IPv4 and
 * IPv6 routing tables and the addresses of the interfaces. HasOutsideRoute gets all three as
 * arguments, so the first test can feed it made-up networks. The second test runs the live
 * function and compares it with the same decision made on the machine's real tables and on
 * addresses gathered through Qt.
 */
#include "platform/net/ConnectionState.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QtEndian>
#include <gtest/gtest.h>

using ks::net::detail::HasOutsideRoute;
using ks::net::detail::InterfaceAddress;

namespace {

// Heading of the IPv4 table. A table with this line alone holds no route.
const QByteArray kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Gives the address as raw bytes, first octet first: 192, 168, 1, 20 becomes C0 A8 01 14.
QByteArray V4(std::initializer_list<int> b)
{
    QByteArray a;
    for (int x : b)
        a.append(char(x));
    return a;
}

// Takes 32 hex digits without colons and gives the 16 bytes of the address.
QByteArray V6(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(ConnectionState, DefaultRoutesAndAddressesDecide)
{
    const QByteArray ipv6None;
    // An all-zero destination with prefix length 00 is a default route. The eth0 row has flags
    // 00000003, up and through a gateway. The lo row has the reject bit 0x200 set, so it leads
    // nowhere.
    const QByteArray ipv6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                   "fe800000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n"
                                   "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                   "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    // Just the reject row: a default route by its destination, but it must not count as a way out.
    const QByteArray ipv6RejectOnly = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    struct Case {
        const char* what;
        QByteArray v4, v6;
        QList<InterfaceAddress> addresses;
        bool connected;
    } cases[] = {
        {"home network behind a router",
         // clang-format off
         kHeader + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                   "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         ipv6None, {{"eth0", V4({192, 168, 1, 20})}}, true},
        // clang-format on
        {"a sandbox whose gateway is a documentation address",
         kHeader + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
         // clang-format off
         ipv6RejectOnly, {{"eth0", V4({192, 0, 2, 2})}, {"eth0", V6("fd000000000000000000000000000002")}}, false},
        {"only the loopback", kHeader, ipv6RejectOnly, {}, false},
        {"a default route that is down", kHeader + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         ipv6None, {{"eth0", V4({192, 168, 1, 20})}}, false},
        {"a self-assigned address only", kHeader + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
         ipv6None, {{"eth0", V4({169, 254, 3, 4})}}, false},
        {"the route on another interface than the address",
         kHeader + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", ipv6None,
         {{"eth0", V4({192, 168, 1, 20})}}, false},
        // clang-format on
        {"IPv6 with a global address", kHeader, ipv6Default, {{"eth0", V6("2a010db8000000000000000000000005")}}, true},
        {"IPv6 with a private address only", kHeader, ipv6Default, {{"eth0", V6("fd000000000000000000000000000002")}}, false},
        {"IPv6 with a documentation address", kHeader, ipv6Default, {{"eth0", V6("20010db8000000000000000000000005")}}, false},
        {"nothing readable", QByteArray(), QByteArray(), {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasOutsideRoute(c.v4, c.v6, c.addresses), c.connected) << c.what;
}

namespace {

// The addresses Qt lists for the interfaces that are up, the loopback left out: the same list
// reached another way.
QList<InterfaceAddress> QtUpAddresses()
{
    QList<InterfaceAddress> addresses;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress ip = e.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol) {
                const quint32 v4 = qToBigEndian(ip.toIPv4Address());
                addresses.append({i.name(), QByteArray(reinterpret_cast<const char*>(&v4), 4)});
            } else if (ip.protocol() == QAbstractSocket::IPv6Protocol) {
                // These 16 bytes are already in network order and need no swap.
                const Q_IPV6ADDR v6 = ip.toIPv6Address();
                addresses.append({i.name(), QByteArray(reinterpret_cast<const char*>(v6.c), 16)});
            }
        }
    }
    return addresses;
}

// Writes each entry as text such as "eth0 c0a80114" and sorts the list, so two listings compare
// equal whatever order they were gathered in.
QStringList Described(const QList<InterfaceAddress>& addresses)
{
    QStringList out;
    for (const InterfaceAddress& a : addresses)
        out << a.interface + QLatin1Char(' ') + QString::fromLatin1(a.address.toHex());
    out.sort();
    return out;
}

} // namespace

TEST(ConnectionState, TheLiveTestDecidesOnThisMachinesOwnTablesAndAddresses)
{
    // It reads the routing tables and the addresses only, so it contacts no one. A fault in how
    // it gathers the addresses (a byte order, a family left out, the loopback counted) shows
    // against Qt's list whatever routes this machine has.
    const QList<InterfaceAddress> qt = QtUpAddresses();
    EXPECT_EQ(Described(ks::net::detail::UpInterfaceAddresses()), Described(qt));
    // A file that cannot be opened counts as an empty table, for instance on a machine without
    // IPv6.
    auto readAll = [](const char* path) {
        QFile f(QString::fromLatin1(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const bool connected = ks::net::IsInternetConnected();
    // Either answer can pass, so the test report records which one this machine gave.
    RecordProperty("connected", connected ? "true" : "false");
    EXPECT_EQ(connected, HasOutsideRoute(readAll("/proc/net/route"), readAll("/proc/net/ipv6_route"), qt));
}
