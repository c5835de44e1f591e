// How fast the road is: the first creation and showing of each frame, a recalculation on each
// factor frame, the pointer moving over the medal board and the results worked out and
// shown. Each must fit into one frame of a 60 Hz screen (16 ms). QBENCHMARK measures each
// action; a timer of the test's own times just the action inside it, so that the figure can
// be checked, and the figures are printed as a table at the end.
#include "qualitysupport.h"

#include "factors/frmdecorations.h"
#include "shell/frames.h"
#include "shell/twips.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#ifndef TVL_BUILD_TYPE
#define TVL_BUILD_TYPE "unknown"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TVL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVL_SANITIZED 1
#endif
#endif

namespace {
constexpr double kFrameBudgetMs = 16.0;

struct Figure {
    QString action;
    double msPerIteration;
    double medianMs;
    double firstMs;
    int iterations;
};
QList<Figure> g_figures;

// The time of the action alone, over all the iterations QBENCHMARK runs.
class ActionTimer {
public:
    template <class Action> void Time(Action action)
    {
        QElapsedTimer timer;
        timer.start();
        action();
        const qint64 ns = timer.nsecsElapsed();
        if (m_iterations == 0)
            m_firstNs = ns;
        m_totalNs += ns;
        m_each.push_back(ns);
        ++m_iterations;
    }
    int iterations() const { return m_iterations; }
    double msPerIteration() const { return m_iterations ? m_totalNs / 1e6 / m_iterations : 0.0; }
    // The typical iteration: a machine busy with other work lengthens a few of them.
    double medianMs() const
    {
        if (m_each.empty())
            return 0.0;
        std::vector<qint64> sorted = m_each;
        std::sort(sorted.begin(), sorted.end());
        const size_t mid = sorted.size() / 2;
        return (sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2) / 1e6;
    }
    double firstMs() const { return m_firstNs / 1e6; }

private:
    std::vector<qint64> m_each;
    qint64 m_totalNs = 0;
    qint64 m_firstNs = 0;
    int m_iterations = 0;
};

// Through the window, as the user clicks and points.
void ClickAt(QWidget* widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), pos));
}

void PointAt(QWidget* widget)
{
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), widget->rect().center()));
}
} // namespace

class TestRoadBench : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> program;

    Frame* Shown() const { return TheShownFrame(program->main()); }
    void ShowOnly(FrameId id)
    {
        Frames::GoTo(Shown(), id);
        Settle();
    }
    // Records a figure. QBENCHMARK runs the test function again with more iterations until
    // the figure is steady; the last run's figure stands, with the first iteration of the
    // first run (caches cold) beside it.
    static void Record(const QString& action, const ActionTimer& timer)
    {
        QVERIFY(timer.iterations() > 0);
        auto known = std::find_if(g_figures.begin(), g_figures.end(), [&](const Figure& f) { return f.action == action; });
        if (known == g_figures.end())
            g_figures << Figure{action, timer.msPerIteration(), timer.medianMs(), timer.firstMs(), timer.iterations()};
        else
            *known = Figure{action, timer.msPerIteration(), timer.medianMs(), known->firstMs, timer.iterations()};
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init()
    {
        program = std::make_unique<RunningProgram>();
        program->PressOk();
        // Large enough that every control of every frame is in view.
        program->main()->resize(TwipsSize(12000, 9000));
        Settle();
        QVERIFY(Shown());
    }
    void cleanup() { program.reset(); }
    void cleanupTestCase()
    {
        QString table = QString("\nRoad benchmark (%1 build; ctest -R tst_roadbench -V):\n\n"
                                "| Action | ms per iteration (mean) | median | iterations | first time in the run (ms) |\n"
                                "|---|---:|---:|---:|---:|\n")
                            .arg(TVL_BUILD_TYPE);
        for (const Figure& figure : g_figures)
            table += QString("| %1 | %2 | %3 | %4 | %5 |\n")
                         .arg(figure.action)
                         .arg(figure.msPerIteration, 0, 'f', 3)
                         .arg(figure.medianMs, 0, 'f', 3)
                         .arg(figure.iterations)
                         .arg(figure.firstMs, 0, 'f', 3);
        qInfo("%s", qPrintable(table));
    }

    // The frame comes into existence (its load runs) and is shown, up to its first paint.
    // Each iteration creates it afresh: the frame is destroyed again after it.
    void firstShowing_data()
    {
        QTest::addColumn<int>("frame");
        QTest::newRow("frmTIGTIS") << int(FrameId::TIGTIS);
        QTest::newRow("frmEPR") << int(FrameId::EPR);
        QTest::newRow("frmDecorations") << int(FrameId::Decorations);
        QTest::newRow("frmAFSC") << int(FrameId::AFSC);
        QTest::newRow("frmResults") << int(FrameId::Results);
    }
    void firstShowing()
    {
        QFETCH(int, frame);
        const auto id = FrameId(frame);
        const FrameId before = id == FrameId::TIGTIS ? FrameId::EPR : FrameId::TIGTIS;
        ShowOnly(before);
        if (Frames::Exists(id))
            delete Frames::Get(id)->subWindow();
        ActionTimer timer;
        QBENCHMARK {
            QVERIFY(!Frames::Exists(id));
            Frame* from = Frames::Get(before);
            timer.Time([&] {
                Frames::GoTo(from, id);
                QCoreApplication::processEvents();   // polish, layout and the first paint
            });
            QVERIFY(Frames::Get(id)->isVisible());
            Frames::GoTo(Frames::Get(id), before);
            delete Frames::Get(id)->subWindow();
            Settle();
        }
        Record(QString("first creation and showing of %1").arg(QTest::currentDataTag()), timer);
    }

    // One change on a factor frame and the recalculation it runs, up to the repaint.
    void recalculation_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("date of rank on calTIG (RecalcTigPoints)") << "calTIG";
        QTest::newRow("TAFMS date on calTIS (RecalcTisPoints)") << "calTIS";
        QTest::newRow("year in cboYear (both)") << "cboYear";
        QTest::newRow("rating in cboEPR(0)") << "cboEPR(0)";
        QTest::newRow("click on a medal (AddMedal)") << "imgMedalColor(9)";
    }
    void recalculation()
    {
        QFETCH(QString, what);
        const FrameId id = what.startsWith("cal") || what == "cboYear" ? FrameId::TIGTIS
                           : what.startsWith("cboEPR")                 ? FrameId::EPR
                                                                       : FrameId::Decorations;
        ShowOnly(id);
        QWidget* control = Shown()->findChild<QWidget*>(what);
        QVERIFY(control && control->isVisible());
        auto* calendar = qobject_cast<QCalendarWidget*>(control);
        auto* list = qobject_cast<QComboBox*>(control);
        QWidget* keys = calendar ? calendar->focusProxy() : control;
        auto* decorations = qobject_cast<FrmDecorations*>(Shown());
        int turn = 0;
        ActionTimer timer;
        QBENCHMARK {
            const bool back = turn++ % 2;
            if (decorations && decorations->txtMedalPoints()->text() == "25")
                decorations->txtMedalPoints()->setText("0");   // keeps each click adding
            const QString before = calendar ? calendar->selectedDate().toString() : list ? list->currentText() : QString();
            timer.Time([&] {
                if (calendar)
                    QTest::keyClick(keys, back ? Qt::Key_PageDown : Qt::Key_PageUp);
                else if (list)
                    QTest::keyClick(keys, back ? Qt::Key_Up : Qt::Key_Down);
                else
                    ClickAt(control);
                QCoreApplication::processEvents();
            });
            if (calendar)
                QVERIFY(calendar->selectedDate().toString() != before);
            else if (list)
                QVERIFY(list->currentText() != before);
        }
        if (decorations)
            QVERIFY(decorations->txtMedalPoints()->text() != "0");
        Record(QString("recalculation: %1").arg(QTest::currentDataTag()), timer);
    }

    // The pointer goes from one medal to the next: the border moves and the message panel
    // tells the new medal's worth.
    void pointerOverTheBoard()
    {
        ShowOnly(FrameId::Decorations);
        auto* board = qobject_cast<FrmDecorations*>(Shown());
        QWidget* medals[2] = {board->findChild<QWidget*>("imgMedalColor(3)"), board->findChild<QWidget*>("imgMedalColor(4)")};
        PointAt(medals[0]);
        int turn = 0;
        ActionTimer timer;
        QBENCHMARK {
            const int to = ++turn % 2;
            timer.Time([&] { PointAt(medals[to]); });
            QCOMPARE(board->HighlightedMedal(), 3 + to);
        }
        Record("pointer move from one medal to the next", timer);
    }

    // Next on the cut-off frame: FillResults and the results shown. Previous discards them
    // again, and is timed too.
    void fillResults()
    {
        for (FrameId id : {FrameId::EPR, FrameId::Decorations, FrameId::AFSC})
            ShowOnly(id);
        ActionTimer next;
        ActionTimer previous;
        QBENCHMARK {
            Frame* afsc = Shown();
            next.Time([&] {
                ClickAt(afsc->toolbar()->widgetForAction(ToolbarAction(afsc, "Next")));
                QCoreApplication::processEvents();
            });
            QVERIFY(Shown() == Frames::Results());
            QCOMPARE(Frames::Results()->lblSKT()->text().isEmpty(), false);
            Frame* results = Shown();
            previous.Time([&] {
                ClickAt(results->toolbar()->widgetForAction(ToolbarAction(results, "Previous")));
                QCoreApplication::processEvents();
            });
            QVERIFY(Shown() == afsc);
            Settle();
        }
        Record("Next on frmAFSC: FillResults and frmResults shown", next);
        Record("Previous on frmResults: results discarded and re-created, frmAFSC shown", previous);
    }

    // Every action measured above fits into one frame of a 60 Hz screen.
    void eachFitsIntoAScreenFrame_data()
    {
        QTest::addColumn<double>("ms");
        for (const Figure& figure : g_figures)
            QTest::newRow(qPrintable(figure.action)) << figure.medianMs;
        if (g_figures.isEmpty())
            QTest::newRow("nothing measured") << -1.0;
    }
    void eachFitsIntoAScreenFrame()
    {
        QFETCH(double, ms);
        if (ms < 0)
            QSKIP("run the benchmarks first");
#ifdef TVL_SANITIZED
        QSKIP("under AddressSanitizer the times say nothing about the program's speed");
#endif
        QVERIFY2(ms < kFrameBudgetMs, qPrintable(QString("%1 ms for the median iteration").arg(ms, 0, 'f', 3)));
    }
};

QTEST_MAIN(TestRoadBench)
#include "tst_roadbench.moc"
