#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "audio_player/audio_player.h"
#include "audio_player/audio_player_plugin.h"
#include "build_paths.h"
#include "services/feedback/feedback_helper.h"
#include "test_plugin_registry.h"
#include "test_entries.h"

namespace {

const QString kAssets = build_paths::sourceAssetsDir();

class RecordingPlayer final : public plugins::AudioPlayer {
 public:
  void playOnce(const QString& filePath) override { played << filePath; }
  QStringList played;
};

// The players the audio plugin made; it keeps them under the application object.
QList<QMediaPlayer*> pluginPlayers() { return QCoreApplication::instance()->findChildren<QMediaPlayer*>(); }

// The audio backend can take seconds to open on a busy machine.
constexpr int kAudioStartMs = 30000;

}  // namespace

class FeedbackHelperTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDir::setSearchPaths(QStringLiteral("assets"), {kAssets}); }

  void cleanup() { registry_.reset(); }

  // The beep is our own file and it must decode: the player plays it to its end, or learns
  // its length, which is short, and reports no error. On a busy machine the player can reach
  // the end of so short a sound before it has asked for its length, and never learn it.
  void shouldPlayTheBeepThroughTheAudioPlugin() {
    useAudioPlugin();

    const QFuture<void> started = FeedbackHelper::success(pluginPlayer().get());

    QVERIFY(started.isFinished());
    const QList<QMediaPlayer*> players = pluginPlayers();
    QCOMPARE(players.size(), 1);
    QMediaPlayer* player = players.first();
    QCOMPARE(player->source(), QUrl::fromLocalFile(QDir(kAssets).absoluteFilePath(QStringLiteral("sounds/beep.mp3"))));
    QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0 || player->mediaStatus() == QMediaPlayer::EndOfMedia,
                             kAudioStartMs);
    QVERIFY2(player->duration() < 500, qPrintable(QString::number(player->duration())));
    QCOMPARE(player->error(), QMediaPlayer::NoError);
  }

  void shouldRestartOneBeepRatherThanPlayTwoAtOnce() {
    useAudioPlugin();

    FeedbackHelper::success(pluginPlayer().get());
    FeedbackHelper::success(pluginPlayer().get());

    const QList<QMediaPlayer*> players = pluginPlayers();
    QCOMPARE(players.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(players.first()->mediaStatus(), QMediaPlayer::EndOfMedia, kAudioStartMs);
    QCOMPARE(players.first()->error(), QMediaPlayer::NoError);
  }

  // Nothing reaches the user and nothing is thrown: the caller's scan goes on.
  void shouldOnlyWriteASoundErrorWhenItCannotPlay_data() {
    QTest::addColumn<bool>("assetPresent");
    QTest::addColumn<bool>("playerPresent");
    QTest::newRow("the beep is missing") << false << true;
    QTest::newRow("no audio player") << true << false;
  }

  void shouldOnlyWriteASoundErrorWhenItCannotPlay() {
    QFETCH(bool, assetPresent);
    QFETCH(bool, playerPresent);
    QTemporaryDir emptyAssets;
    if (!assetPresent) {
      QDir::setSearchPaths(QStringLiteral("assets"), {emptyAssets.path()});
    }
    RecordingPlayer recorder;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Sound error: ")));
    const QFuture<void> started = FeedbackHelper::success(playerPresent ? &recorder : nullptr);

    QVERIFY(started.isFinished());
    QVERIFY(recorder.played.isEmpty());
  }

 private:
  void useAudioPlugin() {
    registry_ = std::make_unique<TestPluginRegistry>();
    AudioPlayerPluginRegisterWithRegistrar(registry_->registrarForPlugin(kAudioPlayerPluginName));
  }

  // The player the audio plugin publishes, as the composition root takes it.
  std::shared_ptr<plugins::AudioPlayer> pluginPlayer() const { return registry_->service<plugins::AudioPlayer>(); }

  std::unique_ptr<TestPluginRegistry> registry_;
};

ZZ_TEST_GUILESS_MAIN(feedback_helper_test, FeedbackHelperTest)
#include "feedback_helper_test.moc"
