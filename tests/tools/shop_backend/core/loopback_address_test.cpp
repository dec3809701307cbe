// Which client addresses the test control takes for this machine's own.

#include "loopback_address.h"

#include <QTest>
#include "test_entries.h"

// Puts a table of textual addresses through isLoopbackAddress: Qt Test runs the _data function
// first, then the test body once for each row, comparing the answer with the row's flag.
class LoopbackAddressTest : public QObject {
    Q_OBJECT

private slots:
    void shouldKnowTheLoopbackAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loopback");

        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("elsewhere in 127/8") << "127.45.6.7" << true;
        QTest::newRow("::1") << "::1" << true;
        // An IPv4 client on a dual-stack socket is reported in this mapped form, so the IPv4 part
        // inside has to decide; the mapped LAN address below gets the opposite answer.
        QTest::newRow("127.0.0.1 as IPv6") << "::ffff:127.0.0.1" << true;
        QTest::newRow("a LAN address") << "192.168.1.20" << false;
        QTest::newRow("a LAN address as IPv6") << "::ffff:192.168.1.20" << false;
        QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
        QTest::newRow("an IPv6 address") << "fd00::2" << false;
        QTest::newRow("::2") << "::2" << false;
        QTest::newRow("any address") << "0.0.0.0" << false;
        QTest::newRow("a name") << "localhost" << false;
        QTest::newRow("empty") << "" << false;
    }

    void shouldKnowTheLoopbackAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loopback);

        QCOMPARE(shop_backend::isLoopbackAddress(address.toStdString()), loopback);
    }
};

ZZ_TEST_GUILESS_MAIN(loopback_address_test, LoopbackAddressTest)
#include "loopback_address_test.moc"
