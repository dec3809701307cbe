#include "system_network_connectivity.h"

#include <algorithm>

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace plugins {

bool SystemNetworkConnectivity::hasNetwork() {
  using Reachability = QNetworkInformation::Reachability;
  QNetworkInformation* information = networkInformation();
  if (information != nullptr && information->supports(QNetworkInformation::Feature::Reachability)) {
    switch (information->reachability()) {
      case Reachability::Disconnected:
        return false;
      case Reachability::Site:
      case Reachability::Online:
        return true;
      case Reachability::Local:    // may mean loopback only: the interfaces tell
      case Reachability::Unknown:
        break;
    }
  }
  return anyInterfaceUp();
}

QNetworkInformation* SystemNetworkConnectivity::networkInformation() {
  // Loading is asked once: a backend that failed to load will not load later, and a
  // loaded one stays for the life of the process. The default backend (NetworkManager)
  // is missing on many machines, where GLib's network monitor still answers.
  if (!backendRequested_) {
    backendRequested_ = true;
    if (!QNetworkInformation::loadDefaultBackend()) {
      QNetworkInformation::loadBackendByName(u"glib");
    }
  }
  return QNetworkInformation::instance();
}

bool SystemNetworkConnectivity::anyInterfaceUp() {
  const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
  return std::any_of(interfaces.begin(), interfaces.end(), [](const QNetworkInterface& networkInterface) {
    const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
    return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
           !flags.testFlag(QNetworkInterface::IsLoopBack);
  });
}

}  // namespace plugins
