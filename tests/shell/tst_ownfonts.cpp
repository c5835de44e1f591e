// Every window and frame of the program keeps its own fonts, whatever font the application
// is given, before or after they are created: one for all widgets, or one for each class
// of widget, as a desktop's platform theme gives them.
#include "testsupport.h"

#include "shell/fonts.h"
#include "shell/frames.h"
#include "shell/frmtvlinfo.h"
#include "shell/look.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QTest>

namespace {
using FontMap = QMap<QString, QString>;

bool InMenu(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QMenu*>(w))
            return true;
    return false;
}

// Where a widget stands: the class and name of each widget on the way from the main window,
// with the place among its siblings of the same class and name.
QString Place(const QWidget* widget, const QWidget* main)
{
    QStringList steps;
    for (const QWidget* w = widget; w && w != main; w = w->parentWidget()) {
        const QString step = QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName());
        int place = 0;
        if (const QObject* parent = w->parent())
            for (const QObject* sibling : parent->children()) {
                if (sibling == w)
                    break;
                if (sibling->metaObject() == w->metaObject() && sibling->objectName() == w->objectName())
                    ++place;
            }
        steps.prepend(place ? QStringLiteral("%1 #%2").arg(step).arg(place) : step);
    }
    return steps.join(" / ");
}

// The font of every widget of the main window and the windows it holds (the frames, the
// welcome frame, the information dialog), by its place. The pop-up menus, windows of their
// own, are left out (the desktop check compares their font with and without a theme).
FontMap Fonts(const QWidget* main)
{
    FontMap fonts;
    for (const QWidget* w : main->findChildren<QWidget*>())
        if (!InMenu(w))
            fonts.insert(Place(w, main), w->font().toString());
    return fonts;
}

// The program past its welcome frame with every frame and the information dialog created.
std::unique_ptr<RunningProgram> EveryWindow()
{
    auto program = std::make_unique<RunningProgram>();
    program->PressOk();
    for (FrameId id : {FrameId::TIGTIS, FrameId::EPR, FrameId::Decorations, FrameId::AFSC, FrameId::Results})
        Frames::Get(id);
    Frames::TVLInfo();
    QCoreApplication::processEvents();
    return program;
}

QStringList Differences(const FontMap& expected, const FontMap& actual)
{
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (actual.value(it.key()) != it.value())
            differences << QStringLiteral("%1: %2 (%3)").arg(it.key(), actual.value(it.key(), "missing"), it.value());
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            differences << QStringLiteral("%1: not expected").arg(it.key());
    return differences;
}

QFont DesktopFont()
{
    QFont font("DejaVu Serif", 14);
    font.setItalic(true);
    font.setStyleName("Condensed Bold");
    return font;
}
} // namespace

class TestOwnFonts : public QObject {
    Q_OBJECT
    FontMap m_expected;

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        ModalGuard guard;
        m_expected = Fonts(EveryWindow()->main());
        QVERIFY(m_expected.size() > 200);
        QVERIFY(guard.Check());
    }
    void cleanup() { ApplyClassicLook(); }

    void fontsStay_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("beforeTheWindows");
        for (bool before : {true, false}) {
            const char* when = before ? "before the windows" : "after the windows";
            QTest::addRow("application font %s", when) << "application" << before;
            QTest::addRow("class fonts %s", when) << "classes" << before;
        }
    }
    void fontsStay()
    {
        QFETCH(QString, change);
        QFETCH(bool, beforeTheWindows);
        const auto apply = [&change] {
            if (change == "application") {
                QApplication::setFont(DesktopFont());
            } else {
                for (const char* name : {"QWidget", "QLabel", "QLineEdit", "QPushButton", "QComboBox", "QGroupBox",
                                         "QAbstractItemView", "QListView", "QTableView", "QToolButton", "QStatusBar",
                                         "QPlainTextEdit", "QTextEdit", "QCalendarWidget", "QMdiSubWindow"})
                    QApplication::setFont(DesktopFont(), name);
            }
        };
        ModalGuard guard;
        if (beforeTheWindows)
            apply();
        std::unique_ptr<RunningProgram> program = EveryWindow();
        if (!beforeTheWindows)
            apply();
        QCoreApplication::processEvents();
        const QStringList differences = Differences(m_expected, Fonts(program->main()));
        for (const QString& difference : differences.mid(0, 20))
            qInfo("%s", qPrintable(difference));
        QVERIFY2(differences.isEmpty(), qPrintable(QString::number(differences.size()) + " widgets differ"));
        program.reset();
        QVERIFY(guard.Check());
    }
};

QTEST_MAIN(TestOwnFonts)
#include "tst_ownfonts.moc"
