// placeholder, written below
#include <QtTest>
class TestRoad : public QObject { Q_OBJECT private slots: void road() { QSKIP("not yet"); } };
QTEST_MAIN(TestRoad)
#include "tst_road.moc"
