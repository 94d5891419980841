/*
 * Keeps one opener for the whole process and passes each address to it.
 */
#include "platform/UrlOpener.h"

#include "platform/Log.h"

namespace UrlOpener {
namespace {
Opener& Installed() {
  // Built on first use, so Install works even during static initialisation.
  static Opener opener;
  return opener;
}
}  // namespace

void Install(Opener opener) { Installed() = std::move(opener); }

void Open(const std::string& url) {
  const Opener& opener = Installed();
  if (!opener) {
    Log::Info("No browser to open {}", url);
    return;
  }
  if (!opener(url)) Log::Info("Could not open {}", url);
}

}  // namespace UrlOpener
