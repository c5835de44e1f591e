/*
 * Connects briefly to an X server and reads the DPI from two places on it. XDpiSettingAt sends its
 * first requests together, takes the resource's value, then looks for an XSETTINGS manager whose
 * value replaces it. XSettingsDpi walks the manager's binary settings, and XftDpiValue parses the
 * resource's text. A value that is absent or malformed leaves the result as it was.
 */
#include "desktop/xresourcedpi.h"

#include "desktop/xproperties.h"

#include <QList>
#include <QtGlobal>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {
// libxcb writes the reason of a server that refuses the connection straight to standard
// error; Qt's own connection gives it a moment later. Meanwhile standard error goes nowhere.
class ErrorOutputAway {
public:
    // The copy takes descriptor 3 or higher, so it cannot land on a standard stream that happens
    // to be closed.
    ErrorOutputAway()
        : m_saved(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3))
    {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Standard error is replaced only when a saved copy exists to restore it from; otherwise
        // it stays as it is.
        if (m_saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~ErrorOutputAway()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    ErrorOutputAway(const ErrorOutputAway&) = delete;
    ErrorOutputAway& operator=(const ErrorOutputAway&) = delete;

private:
    int m_saved;
};

// Xft/DPI out of the XSETTINGS manager's _XSETTINGS_SETTINGS: a byte order, a serial, the
// count, then each setting: its type (0 a number), its name (padded to 4 bytes), its serial
// and, for a number, 4 bytes.
std::optional<qint32> XSettingsDpi(const QByteArray& data)
{
    if (data.size() < 12)
        return std::nullopt;
    const bool big = data.at(0) == 1;
    // Reads a number of the given width in the sender's byte order, or nothing when it would run
    // past the data. Little-endian bytes 00 80 01 00 are taken from the last to the first:
    // 0x00018000 = 98304, which is 96 * 1024.
    const auto card = [&data, big](qsizetype at, int bytes) -> std::optional<quint32> {
        if (at < 0 || at + bytes > data.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = static_cast<quint8>(data.at(at + (big ? i : bytes - 1 - i)));
            value = (value << 8) | byte;
        }
        return value;
    };
    const std::optional<quint32> count = card(8, 4);
    qsizetype at = 12;
    for (quint32 i = 0; count && i < *count; ++i) {
        const std::optional<quint32> nameLength = card(at + 2, 2);
        // The count and the lengths come from another program, so each name is checked against the
        // data before it is cut out. This also ends the loop early when the count promises more
        // settings than there are.
        if (!nameLength || at + 4 + *nameLength > data.size())
            return std::nullopt;
        const QByteArray name = data.mid(at + 4, *nameLength);
        const int type = static_cast<quint8>(data.at(at));
        // Steps over the 4 bytes of type and name length, the padded name and the 4-byte serial.
        // "Xft/DPI" has 7 characters, padded to 8, so its value starts 4 + 8 + 4 = 16 bytes after
        // the setting does.
        at += 4 + ((*nameLength + 3) & ~3u) + 4;
        if (type == 0) {
            const std::optional<quint32> value = card(at, 4);
            if (value && name == "Xft/DPI")
                return static_cast<qint32>(*value);
            at += 4;
        } else if (type == 1) {
            const std::optional<quint32> length = card(at, 4);
            if (!length)
                return std::nullopt;
            at += 4 + ((*length + 3) & ~3u);
        } else if (type == 2) {
            at += 8;
        } else {
            // The size of a value of another type is not known, so the next setting cannot be
            // found.
            return std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<int> XftDpiValue(const QByteArray& text)
{
    bool ok = false;
    const int dpi = text.toInt(&ok);
    if (ok)
        return dpi;
    const double decimal = text.toDouble(&ok);
    if (ok && decimal > -2147483647.0 && decimal < 2147483647.0)
        return qRound(decimal);
    return std::nullopt;
}

std::optional<XDpiSetting> XDpiSettingAt(const QByteArray& display)
{
    int screenNumber = 0;
    xcb_connection_t* connection = nullptr;
    {
        // Lives only for this block, so standard error is back as soon as xcb_connect returns.
        const ErrorOutputAway away;
        connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    }
    std::optional<XDpiSetting> setting;
    if (connection && !xcb_connection_has_error(connection)) {
        const xcb_window_t root = RootWindow(connection, screenNumber);
        if (root != XCB_WINDOW_NONE) {
            // All three requests go out before the first reply is waited for; taking a reply
            // between them would add a round trip.
            const xcb_get_property_cookie_t resources =
                AskProperty(connection, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
            const xcb_intern_atom_cookie_t selectionAsked =
                AskAtom(connection, "_XSETTINGS_S" + QByteArray::number(screenNumber));
            const xcb_intern_atom_cookie_t settingsAsked = AskAtom(connection, "_XSETTINGS_SETTINGS");
            // The prefix is 9 characters long with its tab. A later line that parses replaces an
            // earlier one.
            for (const QByteArray& line : PropertyOf(connection, resources).split('\n'))
                if (line.startsWith("Xft.dpi:\t"))
                    if (const std::optional<int> dpi = XftDpiValue(line.mid(9)))
                        setting = XDpiSetting{"the X resource Xft.dpi", line.mid(9), *dpi};
            const xcb_atom_t selection = AtomOf(connection, selectionAsked);
            const xcb_atom_t settings = AtomOf(connection, settingsAsked);
            // The owner is asked for only when both atoms exist, as without them no manager can
            // have published its settings.
            xcb_get_selection_owner_reply_t* owner =
                selection && settings ? xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr)
                                      : nullptr;
            // Comes after the resource on purpose: a value found here overwrites it.
            if (owner && owner->owner)
                if (const std::optional<qint32> dpi =
                        XSettingsDpi(PropertyOf(connection, AskProperty(connection, owner->owner, settings, settings))))
                    setting = XDpiSetting{"the XSETTINGS setting Xft/DPI", QByteArray::number(*dpi / 1024), *dpi / 1024};
            std::free(owner);
        }
    }
    // xcb_connect returns an object even when it fails, and that one has to be released too.
    if (connection)
        xcb_disconnect(connection);
    return setting;
}
