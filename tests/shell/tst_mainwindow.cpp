// Start-up: the main window, its status bar and the welcome frame.
#include "testsupport.h"

#include "data/cutofftable.h"
#include "shell/frmabout.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

class TestMainWindow : public QObject, ProgramAtStart {
    Q_OBJECT
    MDIFrmWAPS* main() { return program->main(); }
    QMdiSubWindow* welcome() { return main()->about()->subWindow(); }

    // Where the welcome frame belongs, worked out here from the client area's size.
    QPoint ExpectedWelcomePos()
    {
        const QSize inner = main()->mdiArea()->viewport()->size();
        const double w = std::nearbyint(Tw(inner.width()));
        const double h = std::nearbyint(Tw(inner.height()));
        const double left = std::nearbyint((w - Tw(welcome()->width())) / 2);
        const double top = std::nearbyint((h - Tw(welcome()->height())) / 2);
        return {Px(left), Px(top)};
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { Start(); }
    void cleanup() { QVERIFY(Stop()); }

    void mainWindowAtStart()
    {
        QCOMPARE(main()->windowTitle(), QString("Tarvello 98"));
        QCOMPARE(main()->accessibleName(), QString("Tarvello 98"));
        QVERIFY(!main()->windowIcon().isNull());
        QVERIFY(main()->menuWidget() == nullptr);
        // 8295 wide; 5535 high would leave a client area of 5040 under the status bar, where
        // the frames need 5115 (the decorations board, 4575 high and centred, has its first
        // row of medals 120 below its top edge, and the toolbar is 390 high).
        QCOMPARE(main()->width(), Px(8295));
        QCOMPARE(main()->mdiArea()->viewport()->height(), Px(5115));
        QCOMPARE(main()->height(), Px(5115) + Px(495));
        // Centred on the screen by its outer size: (screen - window) / 2 on both axes.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = main()->frameGeometry().size();
        QCOMPARE(main()->pos(), QPoint(Px((Tw(screen.width()) - Tw(outer.width())) / 2),
                                       Px((Tw(screen.height()) - Tw(outer.height())) / 2)));
    }

    void statusBarPanels()
    {
        QStatusBar* bar = main()->statusBar();
        QCOMPARE(bar->objectName(), QString("StatusBar1"));
        QCOMPARE(bar->height(), Px(495));
        QCOMPARE(main()->panel(1)->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(main()->panel(1)->alignment(), Qt::AlignCenter);
        QCOMPARE(main()->panel(4)->alignment(), Qt::AlignCenter);
        QVERIFY(main()->panel(4)->width() >= Px(4577));
        QCOMPARE(main()->panel(4)->accessibleDescription(), QString("Message"));
        for (int p = 2; p <= 4; ++p)
            QVERIFY2(main()->panel(p)->text().isEmpty(), qPrintable(QString("panel %1").arg(p)));
        QVERIFY(main()->panel(5) == nullptr);
    }

    void welcomeFrameControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Label1") << "Label1" << QRect(120, 0, 5895, 255);
        QTest::newRow("Label2") << "Label2" << QRect(120, 240, 5895, 255);
        QTest::newRow("Image1") << "Image1" << QRect(118, 738, 2516, 1700);
        QTest::newRow("Text1") << "Text1" << QRect(2760, 840, 3255, 975);
        QTest::newRow("cmdExit") << "cmdExit" << QRect(3180, 2040, 1074, 329);
        QTest::newRow("cmdOk") << "cmdOk" << QRect(4560, 2040, 1074, 329);
        QTest::newRow("pbar1") << "pbar1" << QRect(118, 2530, 5900, 329);
    }
    void welcomeFrameControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        auto* control = main()->about()->findChild<QWidget*>(name);
        QVERIFY(control);
        const QRect place = TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
        if (name == "Text1") {
            // As tall as its six lines need, where that is more than its place gives.
            QCOMPARE(control->geometry().topLeft(), place.topLeft());
            QCOMPARE(control->width(), place.width());
            QVERIFY(control->height() >= place.height() && control->height() <= place.height() + 2);
            return;
        }
        QCOMPARE(control->geometry(), place);
    }

    // The credits' six lines stay six lines in their box, the reporting address among them.
    void creditsFitTheirBox()
    {
        auto* credits = main()->about()->findChild<QTextEdit*>("Text1");
        QVERIFY(credits);
        QTextDocument* document = credits->document();
        document->size();   // lays the text out at the box's width
        QCOMPARE(document->blockCount(), 6);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text() + " wraps"));
        QCOMPARE(document->findBlockByNumber(3).text(), QString("github.com/tarvello98/tvl98/issues"));
    }

    void welcomeFrameAtStart()
    {
        FrmAbout* about = main()->about();
        QCOMPARE(welcome()->windowTitle(), QString("Welcome to the Tarvello!"));
        // 6150 wide; taller than 2925 where its inner area would not hold the progress bar
        // with the margin of its left side (118) below it.
        QCOMPARE(welcome()->width(), Px(6150));
        QVERIFY(welcome()->height() >= Px(2925));
        const int barBottom = about->progressBar()->geometry().bottom() + 1;
        QVERIFY2(std::abs(about->height() - barBottom - Px(118)) <= 1, qPrintable(QString::number(about->height())));
        for (QWidget* control : about->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->objectName() != "Line1")   // the rule runs to the frame's right edge
                QVERIFY2(about->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
        QVERIFY(!welcome()->isMaximized());
        QVERIFY(!(welcome()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* label1 = about->findChild<QLabel*>("Label1");
        auto* label2 = about->findChild<QLabel*>("Label2");
        auto* ok = about->findChild<QPushButton*>("cmdOk");
        auto* exitButton = about->findChild<QPushButton*>("cmdExit");
        auto* credits = about->findChild<QTextEdit*>("Text1");
        QVERIFY(label1 && label2 && ok && exitButton && credits);
        QCOMPARE(label1->text(), QString(" Tarvello 98"));
        QCOMPARE(label2->text(), QString(" For 32 Bit Windows 95"));
        QCOMPARE(ok->text(), QString("&Ok"));
        QCOMPARE(exitButton->text(), QString("E&xit"));
        QCOMPARE(credits->toPlainText().split('\n').size(), 6);
        QVERIFY(!credits->isEnabled());
        QVERIFY(credits->isReadOnly());
        QCOMPARE(FrmAbout::CreditsText().count("\r\n"), 6);
        QVERIFY(FrmAbout::CreditsText().endsWith("\r\n"));
        QProgressBar* bar = about->progressBar();
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 215);
        QCOMPARE(welcome()->pos(), ExpectedWelcomePos());
    }

    // The main window's resize re-centres the welcome frame. The window cannot be made
    // smaller than the frames' client area (8190 x 5115) and the status bar need, so the
    // welcome frame, smaller than that, always lies whole in the client area.
    void welcomeFollowsResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(900, 700);
        QTest::newRow("smaller than the frame") << QSize(250, 150);
        QTest::newRow("back to normal") << TwipsSize(8295, 5535);
    }
    void welcomeFollowsResize()
    {
        QFETCH(QSize, size);
        const QSize smallest(Px(8190), Px(5115) + main()->statusBar()->height());
        QCOMPARE(main()->minimumSize(), smallest);
        main()->resize(size);
        QCOMPARE(main()->size(), size.expandedTo(smallest));
        QTRY_COMPARE(welcome()->pos(), ExpectedWelcomePos());
        QCOMPARE(main()->mdiArea()->viewport()->size(), main()->size() - QSize(0, main()->statusBar()->height()));
        QVERIFY(main()->mdiArea()->viewport()->rect().contains(welcome()->geometry()));
    }

    void okFillsTheTableAndShowsTheFirstFrame()
    {
        program->PressOk();
        QCOMPARE(CutOffTable.RowCount, std::int16_t(216));
        QCOMPARE(main()->about()->progressBar()->value(), 215);
        QVERIFY(!welcome()->isVisible());
        auto* first = main()->findChild<QWidget*>("frmTIGTIS");
        QVERIFY(first);
        QTRY_VERIFY(first->isVisible());
        QVERIFY(first->parentWidget()->isMaximized());
        QCOMPARE(program->exits(), 0);
        // The hidden welcome frame is still kept centred.
        main()->resize(800, 600);
        QTRY_COMPARE(welcome()->pos(), ExpectedWelcomePos());
    }

    void exitEndsTheProgram()
    {
        auto* exitButton = main()->about()->findChild<QPushButton*>("cmdExit");
        QVERIFY(exitButton);
        QTest::mouseClick(exitButton, Qt::LeftButton);
        QCOMPARE(program->exits(), 1);
        QCOMPARE(main()->findChild<QWidget*>("frmTIGTIS"), nullptr);
    }

    void keyboardMnemonics()
    {
        QTest::keyClick(main(), Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(program->exits(), 1);   // a mnemonic clicks the button after its press animation
        QTest::keyClick(main(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(main()->findChild<QWidget*>("frmTIGTIS"));
    }

    void closingWindowsEndsTheProgram()
    {
        welcome()->close();
        QCOMPARE(program->exits(), 1);
        main()->close();
        QCOMPARE(program->exits(), 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
