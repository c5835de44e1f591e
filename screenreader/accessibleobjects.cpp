/*
 * Supplies the accessible objects that stand in for Qt's stock ones on child windows, drop-down
 * lists, one-line texts and the announcer. ProgramAccessible is the way in: Qt calls it with a
 * class name and a widget, and it picks the wrapper by that name alone. The wrappers copy nothing
 * from their widgets but ask them afresh at each query, so an answer follows the widget's present
 * state. Their static casts rest on the name check in ProgramAccessible, so a wrapper must not be
 * made for a widget of another kind.
 */
#include "screenreader/accessibleobjects.h"

#include "screenreader/announcer.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {
class FrameWindowAccessible : public QAccessibleWidget {
public:
    explicit FrameWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on purpose wins; the window's title only fills in for a missing one.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    // Only the frame in it, as for every child window: not its caption's inner parts.
    int childCount() const override { return Frame() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && Frame() ? QAccessible::queryAccessibleInterface(Frame()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && Frame() && child->object() == Frame() ? 0 : -1;
    }

private:
    // The inner widget() is the child window this object wraps, the outer one the widget placed in
    // it. That is null while the window is empty, which is why childCount, child and indexOfChild
    // each test it first.
    QWidget* Frame() const { return static_cast<QMdiSubWindow*>(widget())->widget(); }
};

class ChoiceListAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The range is drawn once, here, and stays the same for the life of this object, so that
    // successive values of one list can be compared.
    explicit ChoiceListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::ComboBox), m_first(NextFirstValue()) {}

    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }

    // The entries are the one child, and the text box of an editable list the other.
    int childCount() const override { return List()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The numbering here, 0 for the entries and 1 for the text box, must agree with childCount
        // and indexOfChild: a reader that goes down to a child and asks for its index has to come
        // back to the same place.
        if (index == 0)
            return QAccessible::queryAccessibleInterface(List()->view());
        if (index == 1 && List()->isEditable())
            return QAccessible::queryAccessibleInterface(List()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == List()->view())
            return 0;
        return List()->isEditable() && child->object() == List()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* focusChild() const override { return List()->isEditable() ? child(1) : nullptr; }

    // On this desktop the name of a drop-down list is its choice; a label names the list.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value) {
            const QString choice = List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
            // A list without a choice falls through to the stock text, so that its name comes from
            // its accessible name or its label and is not empty without need.
            if (!choice.isEmpty())
                return choice;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // With several base classes each interface lies at its own address within the object. The
        // result travels as a void pointer, so the cast to the very interface asked for must be
        // made here; a plain this would point to the wrong part.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        // Both actions do the same: they open a closed drop-down and close an open one. Other
        // action names are ignored.
        if (action != showMenuAction() && action != pressAction())
            return;
        if (List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The value is the position of the choice, counted in a range of the list's own; screen
    // readers speak the choice itself. A screen reader keeps quiet about a value equal to the
    // last one it spoke, whichever control spoke it: the first choice made in a list must not
    // be taken for the position last chosen in another.
    QVariant currentValue() const override { return m_first + List()->currentIndex(); }
    // A value outside the range names no choice and changes nothing.
    void setCurrentValue(const QVariant& value) override
    {
        bool isNumber = false;
        // The inverse of currentValue: in a list whose range starts at 2000, the value 2003 is
        // index 3, while 1003 gives -997 and is refused below. The subtraction is done in 64 bits,
        // and the index is narrowed to int only once it is known to lie within the list.
        const qint64 index = value.toLongLong(&isNumber) - m_first;
        if (isNumber && index >= 0 && index < List()->count())
            List()->setCurrentIndex(int(index));
    }
    QVariant maximumValue() const override { return m_first + List()->count() - 1; }
    QVariant minimumValue() const override { return m_first; }
    QVariant minimumStepSize() const override { return 1; }

private:
    static int NextFirstValue()
    {
        static int lists = 0;
        // The first list gets 1000, the second 2000 and so on, so the ranges stay apart as long as
        // a list has no more than 1000 entries.
        return 1000 * ++lists;
    }
    const int m_first;
};

// A text on one line: a read-only box or value label, read whole, or a box the user types in.
class LineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit LineTextAccessible(QWidget* control) : QAccessibleWidget(control, QAccessible::EditableText) {}

    // The box the user types in, or nullptr for a read-only text.
    QLineEdit* Entry() const
    {
        // Looked up at each call, so that a box switched between read-only and editable changes
        // its state, its selection and its editing interface at once. The methods that select or
        // edit go through here, which keeps them from touching a read-only text.
        auto* box = qobject_cast<QLineEdit*>(widget());
        return box && !box->isReadOnly() ? box : nullptr;
    }

    QString Text() const
    {
        if (const auto* box = qobject_cast<const QLineEdit*>(widget()))
            return box->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget()))
            return label->text();
        return {};
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = !Entry();
        state.editable = Entry() != nullptr;
        state.selectableText = Entry() != nullptr;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Offered only for a box the user types in; for a read-only text the request goes on to
        // the stock object.
        if (t == QAccessible::EditableTextInterface && Entry())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A read-only text has no selection: it is read whole.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // selectionCount gives 1 only when Entry is not null, so the pointer can be used here
        // without a test of its own.
        if (index == 0 && selectionCount() == 1) {
            *startOffset = Entry()->selectionStart();
            *endOffset = Entry()->selectionEnd();
        }
    }
    int selectionCount() const override { return Entry() && Entry()->hasSelectedText() ? 1 : 0; }
    // A line box holds one selection at most, so adding one replaces the one there is.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0 && Entry())
            Entry()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length, not two offsets: 2 to 5 becomes start 2, length 3.
        if (index == 0 && Entry())
            Entry()->setSelection(startOffset, endOffset - startOffset);
    }

    // What an assistive tool writes into the box the user types in.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (QLineEdit* box = Entry()) {
            const QString all = box->text();
            // The end is bounded first, because the start is then bounded by it; qBound needs its
            // lower limit not to exceed its upper one. In "12.5", replacing 1 to 3 by "0" gives
            // "1" + "0" + "5" = "105", and an insertion at 9 is moved to 4 and so appended.
            endOffset = qBound(0, endOffset, int(all.size()));
            startOffset = qBound(0, startOffset, endOffset);
            box->setText(all.left(startOffset) + text + all.mid(endOffset));
        }
    }

    int cursorPosition() const override
    {
        const auto* box = qobject_cast<const QLineEdit*>(widget());
        return box ? box->cursorPosition() : 0;
    }
    void setCursorPosition(int position) override
    {
        if (auto* box = qobject_cast<QLineEdit*>(widget()))
            box->setCursorPosition(position);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Text();
        // A negative end, or one past the text, means up to its end: for "12.5", 1 to -1 gives
        // "2.5".
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = qBound(0, startOffset, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Text().size()); }

    // The text stands on one line, aligned in the control as the control says.
    QRect characterRect(int offset) const override
    {
        const QString all = Text();
        // An offset without a character gives an empty rectangle, which contains no point.
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(widget()->font());
        const QRect area = widget()->contentsRect();
        const int width = metrics.horizontalAdvance(all);
        const Qt::Alignment align = Alignment();
        // The start of the whole text is found first, then the width of what precedes the
        // character is added. Centred in an area 100 wide from 0, a text 40 wide starts at 30; a
        // character with 16 before it stands at 46. Without a centre or right flag the text starts
        // at the left edge.
        int x = area.left();
        if (align & Qt::AlignHCenter)
            x += (area.width() - width) / 2;
        else if (align & Qt::AlignRight)
            x = area.right() - width;
        x += metrics.horizontalAdvance(all.left(offset));
        const int y = area.top() + (area.height() - metrics.height()) / 2;
        const QRect local(x, y, metrics.horizontalAdvance(all.at(offset)), metrics.height());
        // Callers expect screen coordinates, so only the corner is mapped; the size stays as
        // measured.
        return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // Asks characterRect for each character in turn, so the point is in screen coordinates too
        // and the two methods cannot disagree. A point beside the text gives -1.
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run, with no attributes of its own.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    Qt::Alignment Alignment() const
    {
        if (const auto* box = qobject_cast<const QLineEdit*>(widget()))
            return box->alignment();
        if (const auto* label = qobject_cast<const QLabel*>(widget()))
            return label->alignment();
        return Qt::AlignLeft;
    }
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        // The message serves as the name, fetched at each query, so a reader that asks after a new
        // announcement gets the text the announcer holds then.
        if (t == QAccessible::Name)
            return static_cast<const Announcer*>(widget())->message();
        return QAccessibleWidget::text(t);
    }
};
} // namespace

// Qt tries the widget's own class name first and then those of its base classes, so a class
// derived from QComboBox also gets the list wrapper unless a factory answers to its own name
// earlier. The object returned belongs to Qt's accessibility cache, which deletes it; callers must
// not.
QAccessibleInterface* ProgramAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QMdiSubWindow"))
        return new FrameWindowAccessible(widget);
    if (className == QLatin1String("QComboBox"))
        return new ChoiceListAccessible(widget);
    if (className == QLatin1String("ReadOnlyBox") || className == QLatin1String("ValueLabel") ||
        className == QLatin1String("EntryBox"))
        return new LineTextAccessible(widget);
    if (className == QLatin1String("Announcer"))
        return new AnnouncerAccessible(widget);
    // Null is no failure: it tells Qt to go on looking, down to its stock object for the widget.
    return nullptr;
}
