// What one reading of a banner page costs: the reply record reader alone on
// a 64 KiB body markup, and the whole bannersDocumentComplete of the bar on
// the headless platform. A measurement to run by hand, not a test.
//
//   bench_reply_record [readings]
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "bar/reply_record.h"
#include "bar/service_addresses.h"
#include "platform/components/exceptions.h"
#include "platform/headless/headless_platform.h"
#include "scenario/bar_inspector.h"
#include "scenario/control_of.h"

namespace divozar {
namespace {

constexpr std::size_t kPageBytes = 64 * 1024;

// A banner page as the service might serve it: banner markup, links and
// script, and the record near the end of the body.
std::string BannerPage() {
  const std::string record =
      "<divozar>\n sessionid=8f3a9c0e2b7d41f6;tan=493817;guthaben=12,50 EUR;popup=;right=random;\n"
      "infoline=Neue Angebote f\xC3\xBCr Sie;banners=0;next=3600;typ=0\n</divozar>";
  const std::string block =
      "<div class=\"banner\"><a href=\"http://127.0.0.1:8765/newdivozar/klick.php?id=4711&amp;p=3\" "
      "target=\"_sid\"><img src=\"/newdivozar/b/4711.gif\" width=\"468\" height=\"60\" alt=\"Werbung\"></a>"
      "<p>Sch\xC3\xB6ne Angebote &amp; mehr; jetzt klicken.</p></div>\n";
  std::string page = "<p>Banner</p>\n";
  while (page.size() + block.size() + record.size() + 16 < kPageBytes) page += block;
  page += record;
  page += "<p>Ende</p>";
  page.append(kPageBytes - page.size(), ' ');
  return page;
}

double Seconds(std::chrono::steady_clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

void Report(const char* what, int readings, double seconds) {
  const double per_reading_us = seconds * 1e6 / readings;
  std::printf("%-26s %6d readings  %9.1f us per reading  %7.2f us per KiB\n", what, readings, per_reading_us,
              per_reading_us / (kPageBytes / 1024.0));
}

// Keeps the compiler from dropping a reading whose result nobody uses.
volatile std::size_t sink;

void ReaderAlone(const std::string& page, int readings) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < readings; ++i) {
    const TReplyRecord record(page);
    std::size_t total = 0;
    for (const char* name : {"sessionid", "tan", "guthaben", "popup", "right", "infoline"})
      total += record.Value(name).size();
    for (const char* name : {"banners", "next", "typ"}) {
      try {
        total += static_cast<std::size_t>(StrToInt(record.Value(name)));
      } catch (const EConvertError&) {
      }
    }
    sink = total;
  }
  Report("reader alone", readings, Seconds(std::chrono::steady_clock::now() - start));
}

void WholeReading(const std::string& page, int readings) {
  std::string folder = (std::filesystem::temp_directory_path() / "divozar-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a folder");
  std::filesystem::create_directory(folder + "/run");
  std::filesystem::permissions(folder + "/run", std::filesystem::perms::owner_all);
  headless::HeadlessPlatform::Options options;
  options.registry_file = folder + "/user.reg";
  options.runtime_folder = folder + "/run";
  double seconds = -1;
  {
    headless::HeadlessPlatform os(options);
    os.SetWeb([&page](const std::string& url) {
      headless::Page answer;
      answer.body = url.starts_with(BannerPageAddress()) ? page : std::string();
      return answer;
    });
    // The first banner page has completed long before.
    os.At(5000, [&] {
      auto* bar = dynamic_cast<TDivozar*>(os.MainForm());
      if (bar == nullptr) return;
      TWebBrowser& banners = ControlOf<TWebBrowser>(*bar, "banners");
      std::string url = BannerPageAddress();
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < readings; ++i) bar->bannersDocumentComplete(&banners, nullptr, url);
      seconds = Seconds(std::chrono::steady_clock::now() - start);
      // A reading that stopped early would make the figure worthless.
      const std::string parameters = bar->AppendParameters(BannerPageAddress()).address;
      const bool applied = BarInspector::countdown(*bar) == 3600 &&
                           parameters.find("?sbsid=8f3a9c0e2b7d41f6&tan=493817&") != std::string::npos;
      if (!applied) seconds = -2;
    });
    os.At(6000, [&os] { os.Loop().RequestQuit(); });
    ProgramMain(os);
  }
  std::filesystem::remove_all(folder);
  if (seconds == -1) throw std::runtime_error("the bar did not run");
  if (seconds < 0) throw std::runtime_error("the bar did not apply the record");
  Report("bannersDocumentComplete", readings, seconds);
}

}  // namespace
}  // namespace divozar

int main(int argc, char** argv) {
  const int readings = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (readings <= 0) {
    std::fprintf(stderr, "usage: bench_reply_record [readings]\n");
    return 2;
  }
  const std::string page = divozar::BannerPage();
  std::printf("page: %zu bytes of body markup\n", page.size());
  divozar::ReaderAlone(page, readings);
  divozar::WholeReading(page, readings);
  return 0;
}
