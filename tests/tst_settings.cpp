// What the windows keep for their next opening, without windows: the values
// read back as written, anything damaged read as the default, and the file
// written whole or not at all.
#include "plottersettings.h"
#include "settingsfile.h"
#include "windowsettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

Q_DECLARE_METATYPE(PlotterSettings)

namespace {

PlotterSettings::Limits scopeLimits()
{
    return {{-100, 3400}, {256, 512, 1024, 4096, 16384}, 3};
}

PlotterSettings changed()
{
    PlotterSettings settings;
    settings.yRange = PlotterSettings::YRange::Chosen;
    settings.chosenY = {-50.5, 2000};
    settings.triggerMode = TriggerMode::FallingEdge;
    settings.triggerSource = 2;
    settings.triggerLevel = 1650;
    settings.showMeasurements = true;
    settings.showCursors = true;
    settings.view = PlotterSettings::View::XY;
    settings.spectrumLength = 16384;
    settings.xyX = 2;
    settings.xyY = 0;
    settings.rollingLength = 100000;
    return settings;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void plotterRoundTrip_data();
    void plotterRoundTrip();
    void damagedValuesAreDefaults_data();
    void damagedValuesAreDefaults();
    void channelChoicesFitTheChannels_data();
    void channelChoicesFitTheChannels();
    void windowGeometry_data();
    void windowGeometry();
    void placedOnAVisibleScreen_data();
    void placedOnAVisibleScreen();
    void groupsAreWrittenApart();
    void passwordsAreNotKept();
    void damagedFileReadsAsDefaults();
    void readOnlyFolderIsLeftAlone();
    void twoWritersLeaveOneWholeFile();

private:
    QTemporaryDir m_home;
};

void TestSettings::init()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    SettingsFile::forgetAll();
}

void TestSettings::plotterRoundTrip_data()
{
    QTest::addColumn<PlotterSettings>("settings");
    QTest::newRow("specified") << PlotterSettings();
    QTest::newRow("every value changed") << changed();
    PlotterSettings automatic;
    automatic.yRange = PlotterSettings::YRange::Automatic;
    automatic.triggerMode = TriggerMode::RisingEdge;
    automatic.triggerLevel = -100;
    automatic.view = PlotterSettings::View::Spectrum;
    automatic.rollingLength = 20;
    QTest::newRow("limits") << automatic;
    // The trigger on a computed channel, which is read before it.
    PlotterSettings computed;
    computed.mathChannels = {MathChannel("Temp", "0.1 * PAD2 - 50", "°C"), MathChannel("M2", "PAD0 - PAD1")};
    computed.hiddenInputs = 0b101;
    computed.triggerSource = 4;
    computed.xyX = 3;
    QTest::newRow("computed channels") << computed;
    // Lanes, with the ranges set in two of them, one a computed channel's.
    computed.view = PlotterSettings::View::Lanes;
    computed.laneRanges = {{1, {-0.25, 3000.5}}, {4, {-2.2, 2.2}}};
    QTest::newRow("lanes") << computed;
}

void TestSettings::plotterRoundTrip()
{
    QFETCH(PlotterSettings, settings);
    QCOMPARE(PlotterSettings::fromValues(settings.toValues(), scopeLimits()), settings);
    // And through the file, where every value becomes text.
    QVERIFY(SettingsFile::writeGroup("osciloscope", settings.toValues()));
    QCOMPARE(PlotterSettings::fromValues(SettingsFile::readGroup("osciloscope"), scopeLimits()),
             settings);
}

void TestSettings::damagedValuesAreDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char *name, const QString &key, const QVariant &value) {
        QTest::newRow(name) << key << value;
    };
    row("mode unknown", "trigger/mode", "sideways");
    row("mode as a number", "trigger/mode", 1);
    row("mode as a list", "trigger/mode", QStringList{"rising", "falling"});
    row("source beyond the channels", "trigger/source", 3);
    row("source negative", "trigger/source", -1);
    row("source as text", "trigger/source", "PAD1");
    row("source as a fraction", "trigger/source", "1.5");
    row("level above the range", "trigger/level", 3401);
    row("level below the range", "trigger/level", -101);
    row("level huge", "trigger/level", "99999999999999999999999");
    row("level as a fraction", "trigger/level", "1650.5");
    row("level empty", "trigger/level", "");
    row("y range unknown", "yRange/choice", "sometimes");
    row("chosen without its ends", "yRange/choice", "chosen");
    row("measurements yes", "showMeasurements", "yes");
    row("cursors as a number", "showCursors", 2);
    row("view unknown", "view/shown", "3d");
    row("spectrum length not offered", "view/spectrumLength", 1000);
    row("spectrum length huge", "view/spectrumLength", "1e300");
    row("rolling length too short", "rollingLength", 19);
    row("rolling length too long", "rollingLength", 100001);
    row("rolling length not a number", "rollingLength", "nan");
    row("xy channel beyond", "view/xyX", 7);
    row("hidden inputs beyond", "channels/hiddenInputs", 8);
    row("lane range without its other end", "lanes/1/from", 5);
    row("unknown key", "trigger/colour", "red");
}

void TestSettings::damagedValuesAreDefaults()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Alone, and beside readable values, which still count.
    QCOMPARE(PlotterSettings::fromValues({{key, value}}, scopeLimits()), PlotterSettings());
    QVariantMap values = changed().toValues();
    if (key == "yRange/choice")
        values.remove("yRange/from");
    values.insert(key, value);
    // It goes back to its default, and so do the values read with it.
    QVariantMap expected = changed().toValues();
    const QVariantMap defaults = PlotterSettings().toValues();
    const QStringList resets = key.startsWith("yRange") ? QStringList{"yRange/choice", "yRange/from", "yRange/to"}
                               : key.startsWith("view/xy") ? QStringList{"view/xyX", "view/xyY"}
                                                           : QStringList{key};
    for (const QString &reset : resets)
        defaults.contains(reset) ? void(expected.insert(reset, defaults[reset])) : void(expected.remove(reset));
    QCOMPARE(PlotterSettings::fromValues(values, scopeLimits()).toValues(), expected);
}

void TestSettings::channelChoicesFitTheChannels_data()
{
    // The trigger's source, XY's X and Y: as kept, and as a window with
    // `channels` channels takes them.
    QTest::addColumn<QVector<int>>("kept");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<int>>("taken");
    QTest::newRow("all there") << QVector<int>{5, 4, 3} << 6 << QVector<int>{5, 4, 3};
    QTest::newRow("computed channels gone") << QVector<int>{5, 5, 4} << 4 << QVector<int>{0, 0, 1};
    QTest::newRow("one of the pair gone") << QVector<int>{1, 2, 3} << 3 << QVector<int>{1, 0, 1};
    QTest::newRow("negative") << QVector<int>{-1, 2, 0} << 3 << QVector<int>{0, 2, 0};
}

void TestSettings::channelChoicesFitTheChannels()
{
    QFETCH(QVector<int>, kept);
    QFETCH(int, channels);
    PlotterSettings settings;
    std::tie(settings.triggerSource, settings.xyX, settings.xyY) = std::tuple(kept[0], kept[1], kept[2]);
    settings.laneRanges.insert(kept[0], {0, 1});
    settings.fitToChannels(channels);
    // A lane's range is kept with its channel, or not at all.
    QCOMPARE(settings.laneRanges.contains(kept[0]), kept[0] >= 0 && kept[0] < channels);
    QTEST((QVector<int>{settings.triggerSource, settings.xyX, settings.xyY}), "taken");
}

void TestSettings::windowGeometry_data()
{
    QTest::addColumn<QVariant>("geometry");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("kept") << QVariant(QStringList{"10", "-20", "640", "480"}) << QRect(10, -20, 640, 480);
    QTest::newRow("three numbers") << QVariant(QStringList{"10", "20", "640"}) << QRect();
    QTest::newRow("empty size") << QVariant(QStringList{"10", "20", "0", "480"}) << QRect();
    QTest::newRow("huge") << QVariant(QStringList{"10", "20", "99999999999", "480"}) << QRect();
    QTest::newRow("text") << QVariant("somewhere") << QRect();
}

void TestSettings::windowGeometry()
{
    QFETCH(QVariant, geometry);
    QFETCH(QRect, expected);
    const WindowSettings read = WindowSettings::fromValues({{"geometry", geometry}}, {60000});
    QCOMPARE(read.geometry.value_or(QRect()), expected);
    if (read.geometry)
        QCOMPARE(WindowSettings::fromValues(read.toValues(), {}).geometry, read.geometry);
    // A span the chart does not offer is not taken.
    QCOMPARE(WindowSettings::fromValues({{"chart/spanMs", 60000}}, {60000}).chartSpanMs, qint64(60000));
    QVERIFY(!WindowSettings::fromValues({{"chart/spanMs", 61000}}, {60000}).chartSpanMs);
}

void TestSettings::placedOnAVisibleScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    // Two screens side by side; the window was on a third, now gone.
    QTest::newRow("on the first") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    QTest::newRow("on the second") << QRect(2000, 100, 400, 300) << QRect(2000, 100, 400, 300);
    QTest::newRow("across both") << QRect(1800, 100, 400, 300) << QRect(1800, 100, 400, 300);
    QTest::newRow("screen gone") << QRect(5000, 100, 400, 300) << QRect(760, 390, 400, 300);
    QTest::newRow("title bar above the screens") << QRect(100, -500, 400, 600) << QRect(760, 240, 400, 600);
    QTest::newRow("larger than the screen") << QRect(9000, 0, 3000, 2000) << QRect(0, 0, 1920, 1080);
}

void TestSettings::placedOnAVisibleScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QCOMPARE(placedOnScreens(stored, {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}), expected);
}

void TestSettings::groupsAreWrittenApart()
{
    QVERIFY(SettingsFile::writeGroup("counter", {{"chart/spanMs", 60000}}));
    QVERIFY(SettingsFile::writeGroup("osciloscope", changed().toValues()));
    QVERIFY(SettingsFile::writeGroup("osciloscope", {{"showCursors", true}}));
    QCOMPARE(SettingsFile::readGroup("osciloscope"), (QVariantMap{{"showCursors", "true"}}));
    QCOMPARE(SettingsFile::readGroup("counter"), (QVariantMap{{"chart/spanMs", "60000"}}));
    QVERIFY(SettingsFile::path().startsWith(m_home.path()));
    QVERIFY(SettingsFile::forgetAll());
    QVERIFY(SettingsFile::readGroup("counter").isEmpty());
}

void TestSettings::passwordsAreNotKept()
{
    // As an older panel left it.
    QFile file(SettingsFile::path());
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[publish]\nbrokerUrl=mqtts://ann:s3cret@broker.lab/lab?qos=1\n");
    file.close();
    QCOMPARE(SettingsFile::readGroup("publish").value("brokerUrl").toString(),
             QString("mqtts://ann@broker.lab/lab?qos=1"));
    QVERIFY(SettingsFile::writeGroup("counter", {{"url", "mqtt://bob:pa%40ss@h/t"}}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(!written.contains("s3cret") && !written.contains("pa%40ss") && written.contains("bob@h"),
             written.constData());
    QCOMPARE(file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
}

void TestSettings::damagedFileReadsAsDefaults()
{
    QFile file(SettingsFile::path());
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[osciloscope]\ntrigger\\mode=rising\n\0\xff\xfe[[[=\nview\\shown=\"xy\nrollingLength=@Variant(\\0\\0\\0\\x7f)\n",
               90);
    file.close();
    const PlotterSettings read = PlotterSettings::fromValues(SettingsFile::readGroup("osciloscope"), scopeLimits());
    QCOMPARE(read.rollingLength, 500);
    // And writing over it gives a readable file again.
    QVERIFY(SettingsFile::writeGroup("osciloscope", changed().toValues()));
    QCOMPARE(PlotterSettings::fromValues(SettingsFile::readGroup("osciloscope"), scopeLimits()), changed());
}

void TestSettings::readOnlyFolderIsLeftAlone()
{
    QVERIFY(SettingsFile::writeGroup("pwm", {{"geometry", QStringList{"1", "2", "3", "4"}}}));
    const QString folder = QFileInfo(SettingsFile::path()).absolutePath();
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (QFileInfo(folder).isWritable())
        QSKIP("Run as a user who may write anywhere.");
    QVERIFY(!SettingsFile::writeGroup("pwm", {{"geometry", QStringList{"5", "6", "7", "8"}}}));
    QCOMPARE(SettingsFile::readGroup("pwm").value("geometry").toStringList(), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(SettingsFile::path()).fileName()});
}

void TestSettings::twoWritersLeaveOneWholeFile()
{
    // Two panels, each writing a group of values that belong together.
    const auto writer = [](const QString &group) {
        return QThread::create([group] {
            for (int round = 0; round < 40; ++round) {
                QVariantMap values;
                for (int key = 0; key < 50; ++key)
                    values.insert(QString("k%1").arg(key), round);
                SettingsFile::writeGroup(group, values);
            }
        });
    };
    QScopedPointer<QThread> one(writer("first")), two(writer("second"));
    one->start();
    two->start();
    QVERIFY(one->wait(60000) && two->wait(60000));
    QStringList rounds;
    for (const QString group : {"first", "second"}) {
        const QVariantMap values = SettingsFile::readGroup(group);
        QVERIFY(values.isEmpty() || (values.size() == 50 && values.values().count(values.first()) == 50));
        rounds << values.value("k0").toString();
    }
    QVERIFY(rounds != QStringList({"", ""}));
    // No draft is left behind.
    QCOMPARE(QDir(QFileInfo(SettingsFile::path()).absolutePath()).entryList(QDir::Files).size(), 1);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
