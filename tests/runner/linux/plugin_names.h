#pragma once

#include <QStringList>

// The registration names in the order the host must register them.
inline const QStringList kPluginsInRegistrationOrder = {
    "audio_player", "cloud_firestore", "connectivity", "file_selector", "firebase_auth", "firebase_core",
    "firebase_storage", "printing", "share", "sqlite3", "url_launcher"};
