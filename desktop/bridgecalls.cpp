#include "desktop/bridgecalls.h"

#include "desktop/xproperties.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace {
constexpr const char* kService = "org.a11y.Bus";
constexpr const char* kServicePath = "/org/a11y/bus";
constexpr std::size_t kLongestText = 4096;   // of an address reported (a warning shows it)

class Reporter {
public:
    explicit Reporter(const std::function<bool(const std::string&)>& send) : m_send(send) {}
    // False once the records are no longer waited for.
    bool Write(BridgeRecord code, BusSource source, const std::string& whole = {}) const
    {
        const std::string text = whole.substr(0, kLongestText);
        const auto length = static_cast<std::uint32_t>(text.size());
        std::string record(1, static_cast<char>(code));
        record += static_cast<char>(source);
        record.append(reinterpret_cast<const char*>(&length), sizeof length);
        record += text;
        return m_send(record);
    }

private:
    const std::function<bool(const std::string&)>& m_send;
};

struct CloseConnection {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;
struct UnrefMessage {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// One call and its reply, waited for as long as it takes (the process that waits for this one
// holds the clock). An error reply is an answer; a connection lost on the way is not.
enum class Outcome { Returned, Failed, Lost };
Outcome Call(DBusConnection* connection, Message call, Message* reply)
{
    DBusError error;
    dbus_error_init(&error);
    reply->reset(dbus_connection_send_with_reply_and_block(connection, call.get(), DBUS_TIMEOUT_INFINITE, &error));
    dbus_error_free(&error);
    if (*reply)
        return Outcome::Returned;
    return dbus_connection_get_is_connected(connection) ? Outcome::Failed : Outcome::Lost;
}

// A step on the bus at the address begins with what QDBusConnection::connectToBus does:
// connecting, authenticating and Hello, the library's own message sent as any call
// (dbus_bus_register would hold a lock of the library's, for every connection, while it waits).
// The step's first call goes right behind Hello, so that both take one exchange. No connection
// where Hello was not answered (the bridge goes without the bus then); otherwise the first
// call's outcome, and the first bus so reached is reported.
Connection Reach(const Reporter& report, BusSource source, const std::string& address, Message first, Message* reply,
                 Outcome* outcome, bool* reached)
{
    if (!report.Write(BridgeRecord::Begin, source, address))
        return {};
    DBusError error;
    dbus_error_init(&error);
    Connection bus(dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    const Message hello(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
    DBusPendingCall* pending = nullptr;
    if (!bus || !dbus_connection_send_with_reply(bus.get(), hello.get(), &pending, DBUS_TIMEOUT_INFINITE) || !pending)
        return {};
    *outcome = Call(bus.get(), std::move(first), reply);
    dbus_pending_call_block(pending);
    const Message welcome(dbus_pending_call_steal_reply(pending));
    dbus_pending_call_unref(pending);
    if (!welcome || dbus_message_get_type(welcome.get()) != DBUS_MESSAGE_TYPE_METHOD_RETURN)
        return {};
    if (!*reached)
        report.Write(BridgeRecord::Reached, source);
    *reached = true;
    return bus;
}

Message MethodCall(const char* service, const char* path, const char* interface, const char* member,
                   const char* first = nullptr, const char* second = nullptr)
{
    Message call(dbus_message_new_method_call(service, path, interface, member));
    if (first)
        dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &first, DBUS_TYPE_INVALID);
    if (second)
        dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &second, DBUS_TYPE_INVALID);
    return call;
}

// The reply's first value, where it is a boolean (or a variant holding one), as for
// NameHasOwner and Properties.Get.
bool BooleanIn(DBusMessage* reply)
{
    DBusMessageIter at;
    DBusMessageIter inside;
    if (!reply || !dbus_message_iter_init(reply, &at))
        return false;
    if (dbus_message_iter_get_arg_type(&at) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&at, &inside);
        at = inside;
    }
    dbus_bool_t value = FALSE;
    if (dbus_message_iter_get_arg_type(&at) != DBUS_TYPE_BOOLEAN)
        return false;
    dbus_message_iter_get_basic(&at, &value);
    return value;
}

std::string StringIn(DBusMessage* reply)
{
    const char* value = nullptr;
    DBusError error;
    dbus_error_init(&error);
    if (!reply || !dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &value, DBUS_TYPE_INVALID))
        value = nullptr;
    dbus_error_free(&error);
    return value ? value : "";
}

// An accessibility bus as the bridge uses it: connected to, then asked for the registry, with
// which the bridge registers the program (Embed) and waits for its answer. A ping stands for
// that call; it starts no registry where none runs (the bus answers at once then). False
// where the bus broke off.
bool AskAccessibilityBus(const Reporter& report, BusSource source, const std::string& address, bool* reached)
{
    Message ping = MethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Peer",
                              "Ping");
    dbus_message_set_auto_start(ping.get(), FALSE);
    Message reply;
    Outcome pinged = Outcome::Failed;
    const Connection bus = Reach(report, source, address, std::move(ping), &reply, &pinged, reached);
    return !bus || pinged != Outcome::Lost;   // without the bus, the bridge goes without it
}

// The root window's AT_SPI_BUS, where the accessibility bus launcher names its bus for
// programs that cannot reach the session bus; empty where it is not set.
std::string RootWindowBus()
{
    int screenNumber = 0;
    xcb_connection_t* display = xcb_connect(nullptr, &screenNumber);
    std::string address;
    if (!xcb_connection_has_error(display)) {
        const xcb_window_t root = RootWindow(display, screenNumber);
        const xcb_atom_t atom = AtomOf(display, AskAtom(display, "AT_SPI_BUS"));
        if (root != XCB_WINDOW_NONE && atom != XCB_ATOM_NONE)
            address = PropertyOf(display, AskProperty(display, root, atom, XCB_ATOM_STRING)).toStdString();
    }
    xcb_disconnect(display);
    return address;
}

// The session bus as the bridge asks it, from connecting to reading whether a screen reader
// wants the program (and then where the accessibility bus is). False where the bus broke off.
bool AskSessionBus(const Reporter& report, const BridgeBuses& buses, std::future<std::string>* rootWindowBus,
                   bool* reached)
{
    Message reply;
    Outcome asked = Outcome::Failed;
    const Connection bus =
        Reach(report, buses.sessionSource, buses.session,
              MethodCall(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner", kService), &reply, &asked,
              reached);
    if (!bus)
        return true;   // the bridge goes without it
    if (asked == Outcome::Lost)
        return false;
    if (!buses.accessibility.empty())
        return true;   // the bridge takes that bus and asks the session bus nothing
    if (BooleanIn(reply.get()) && report.Write(BridgeRecord::Begin, BusSource::AccessibilityService, buses.session)) {
        bool enabled = buses.alwaysOn;
        for (const char* property : {"ScreenReaderEnabled", "IsEnabled"}) {
            if (enabled)
                break;
            if (Call(bus.get(), MethodCall(kService, kServicePath, DBUS_INTERFACE_PROPERTIES, "Get", "org.a11y.Status", property),
                     &reply) == Outcome::Lost)
                return false;
            enabled = BooleanIn(reply.get());
        }
        if (enabled) {
            if (Call(bus.get(), MethodCall(kService, kServicePath, kService, "GetAddress"), &reply) == Outcome::Lost)
                return false;
            const std::string address = StringIn(reply.get());
            if (!address.empty() && !AskAccessibilityBus(report, BusSource::ServiceAddress, address, reached))
                return false;
        }
    }
    if (rootWindowBus->valid() && report.Write(BridgeRecord::Begin, BusSource::Display, {})) {
        const std::string address = rootWindowBus->get();
        if (!address.empty() && !AskAccessibilityBus(report, BusSource::RootWindow, address, reached))
            return false;
    }
    return true;
}
} // namespace

void MakeBridgeCalls(const BridgeBuses& buses, const std::function<bool(const std::string&)>& send)
{
    const Reporter report(send);
    // The root window is read on a thread of its own (over a connection to the display of its
    // own) while the buses are asked; only where nobody waits any longer is it left to end by
    // itself.
    std::future<std::string> rootWindowBus;
    if (buses.rootWindow && buses.accessibility.empty() && !buses.session.empty()) {
        auto read = std::make_shared<std::promise<std::string>>();
        rootWindowBus = read->get_future();
        std::thread([read] { read->set_value(RootWindowBus()); }).detach();
    }
    bool reached = false;
    bool whole = true;
    if (!buses.accessibility.empty())
        whole = AskAccessibilityBus(report, BusSource::AccessibilityVariable, buses.accessibility, &reached);
    if (whole && !buses.session.empty())
        whole = AskSessionBus(report, buses, &rootWindowBus, &reached);
    // The display's reader is waited for also where its answer is not needed, so that it does
    // not outlive the calls: it reads the environment as it connects. (Where a bus broke off,
    // that bus stays the one reported, should the display keep the reader waiting.)
    if (rootWindowBus.valid() && (!whole || report.Write(BridgeRecord::Begin, BusSource::Display, {})))
        rootWindowBus.wait();
    report.Write(whole ? BridgeRecord::Done : BridgeRecord::BrokeOff, BusSource::SessionVariable);
}
