"""The pages in the real bar's panes keep the bar's scale: under a font
density of the desktop (Xft.dpi) and under a window scale (GDK_SCALE), the
banner pane lays its page out in the pane's 470 x 62 pixels with the page's
own font sizes (openbox, 2048x1536)."""
import subprocess
import unittest
from urllib.parse import parse_qs, urlsplit

from harness import E2ECase, wait_for

METRICS_PATH = "/newdivozar/metrics"
# A banner page that tells the service how the engine lays it out.
METRICS_PAGE = (
    "<html><head><style>html,body{margin:0}divozar{display:none}</style></head><body>"
    "<span id='text' style='font:11px sans-serif'>Banner</span><divozar>next=600</divozar><script>"
    "addEventListener('load', function () {"
    "  var size = getComputedStyle(document.getElementById('text')).fontSize;"
    f"  new Image().src = '{METRICS_PATH}?width=' + innerWidth + '&height=' + innerHeight"
    "      + '&ratio=' + devicePixelRatio + '&font=' + size;"
    "});</script></body></html>")


class PageScaleTest(E2ECase):

    SCREEN = "2048x1536x24"

    def set_font_density(self, dpi):
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", env=self.env, text=True, check=True,
                       timeout=10)

    def page_metrics(self, name, extra_env):
        self.set_banner_replies([{"body": METRICS_PAGE}])
        seen = len(self.requests(METRICS_PATH))
        bar = self.start_bar(name=name, extra_env=extra_env)
        reports = wait_for(lambda: self.requests(METRICS_PATH)[seen:], timeout=30,
                           message="the banner page's metrics; bar said:\n" + self.output_of(name))
        self.assertEqual(self.terminate(bar), 0, self.output_of(name))
        query = parse_qs(urlsplit(reports[0]).query)
        return {key: values[0] for key, values in query.items()}

    def test_the_banner_page_keeps_the_bars_scale(self):
        plain = {"width": "470", "height": "62", "ratio": "1", "font": "11px"}
        cases = [
            ("plain", 96, {}, plain),
            # Only a font density: the bar's texts keep their pixel sizes, and
            # so does the page.
            ("font density 192", 192, {}, plain),
            ("font density 144", 144, {}, plain),
            # A window scale: the toolkit draws everything twice as large,
            # the page with twice the device pixels.
            ("window scale 2", 96, {"GDK_SCALE": "2"}, dict(plain, ratio="2")),
        ]
        for number, (what, dpi, extra_env, expected) in enumerate(cases):
            with self.subTest(what):
                self.set_font_density(dpi)
                self.assertEqual(self.page_metrics(f"bar{number}", extra_env), expected)


if __name__ == "__main__":
    unittest.main()
