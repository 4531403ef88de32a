"""Forms and new windows in the real bar's panes: a posted form reaches the
service as a POST with its body, the session parameters appended, also when
it is aimed at the banner pane; a window the user's click asks for in the
right-hand pane opens in the default browser, one a script opens alone opens
nothing, and one click opens one window at most."""
import json
import os
import time
import unittest

from harness import BAR_VERSION, SERVICE_URL, E2ECase, wait_for

BANNER = "/newdivozar/getbanner.php"
VOTE = "/newdivozar/vote.php"
SID_VOTE = "/newdivozar/sid_vote.php"
BANNER_LEFT, BANNER_WIDTH = 298, 470  # the banner pane inside the bar window
INFOS_LEFT = 771                      # the right-hand pane, up to the bar's right end
SESSION = f"sbsid=S1&tan=T1&barversion={BAR_VERSION}"
FILL = "position:absolute;left:0;top:0;width:100%;height:100%;margin:0"


def form_page(enctype, record="", action=VOTE, target=None):
    """A page that is one big submit button of a form posting to the service."""
    aimed = f" target='{target}'" if target else ""
    return ("<html><body style='margin:0'>"
            f"<form method='post' action='{SERVICE_URL}{action}' enctype='{enctype}'{aimed}>"
            "<input type='hidden' name='answer' value='42'>"
            "<input type='hidden' name='note' value='a b&amp;c'>"
            f"<button style='{FILL}'>Abstimmen</button></form>"
            f"<divozar>{record}</divozar></body></html>")


class PaneFormsAndWindowsTest(E2ECase):

    def serve(self, replies, pages):
        """Banner replies, and pages served at their paths."""
        temp = self.service_script + ".new"
        with open(temp, "w") as script:
            json.dump({"getbanner": replies, "pages": pages}, script)
        os.replace(temp, self.service_script)

    def entries(self, path_prefix):
        """The service's log entries of the requests whose path starts so."""
        with open(self.service_log) as log:
            entries = [json.loads(line) for line in log if line.strip()]
        return [entry for entry in entries if entry["path"].startswith(path_prefix)]

    def click_at(self, x, y):
        self.move_pointer(x, y)
        time.sleep(0.3)
        self.click(x, y)

    def pane_centres(self, window):
        x, y, width, height = self.geometry(window)
        return {"banners": (x + BANNER_LEFT + BANNER_WIDTH // 2, y + height // 2),
                "infos": (x + INFOS_LEFT + (width - INFOS_LEFT) // 2, y + height // 2)}

    def test_posted_forms_keep_their_body_in_both_panes(self):
        right_page = "/newdivozar/formular.php"
        record = f"sessionid=S1;tan=T1;right={SERVICE_URL}{right_page};next=600"
        # The vote's answer is a form once more, aimed at the banner pane.
        self.serve([{"status": 200, "body": form_page("application/x-www-form-urlencoded", record)}],
                   {right_page: form_page("multipart/form-data"),
                    VOTE: form_page("application/x-www-form-urlencoded", action=SID_VOTE, target="_sid")})
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(right_page), timeout=30,
                 message="the right-hand pane's form; bar said:\n" + self.output_of("bar"))
        time.sleep(1.5)
        centres = self.pane_centres(window)

        # The right-hand pane first: the banner pane's vote page carries no
        # record, so after it the session would be empty.
        self.click_at(*centres["infos"])
        wait_for(lambda: self.entries(VOTE), timeout=15, message="the right-hand pane's form to be posted")
        self.click_at(*centres["banners"])
        wait_for(lambda: len(self.entries(VOTE)) >= 2, timeout=15, message="the banner pane's form to be posted")
        time.sleep(1)

        infos, banners = self.entries(VOTE)
        for entry in (infos, banners):
            self.assertEqual((entry["method"], entry["path"]), ("POST", f"{VOTE}?{SESSION}"))
        self.assertEqual(banners["content_type"], "application/x-www-form-urlencoded")
        self.assertEqual(banners["body"], "answer=42&note=a+b%26c")
        self.assertTrue(infos["content_type"].startswith("multipart/form-data; boundary="), infos)
        boundary = infos["content_type"].split("boundary=", 1)[1]
        self.assertEqual(infos["body"], (
            f'--{boundary}\r\nContent-Disposition: form-data; name="answer"\r\n\r\n42\r\n'
            f'--{boundary}\r\nContent-Disposition: form-data; name="note"\r\n\r\na b&c\r\n--{boundary}--\r\n'))

        # A form of the right-hand pane aimed at "_sid" is posted in the banner
        # pane, with its body; the banner pane's vote page has emptied the session.
        self.click_at(*centres["infos"])
        sid = wait_for(lambda: self.entries(SID_VOTE), timeout=15, message="the form aimed at the banner pane")
        self.assertEqual([(entry["method"], entry["path"], entry.get("body")) for entry in sid],
                         [("POST", f"{SID_VOTE}?sbsid=&tan=&barversion={BAR_VERSION}", "answer=42&note=a+b%26c")])
        self.assertEqual(len(self.entries(VOTE)), 2)  # the right-hand pane did not post it itself

    def test_the_right_pane_opens_a_clicked_window_outside_and_no_unasked_one(self):
        right_page = "/newdivozar/anzeige.php"
        clicked = "http://other.example/anzeige?von=infos"
        unasked = "http://other.example/popup"
        # The page opens a window by script at once and then tells it did;
        # its one link, the whole pane, asks for a new window.
        page = ("<html><body style='margin:0'>"
                f"<a target='_blank' href='{clicked}' style='display:block;{FILL}'>Anzeige</a>"
                f"<script>window.open('{unasked}'); new Image().src = '/newdivozar/geoeffnet';</script>"
                "</body></html>")
        self.serve([f"sessionid=S1;tan=T1;right={SERVICE_URL}{right_page};next=600"], {right_page: page})
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests("/newdivozar/geoeffnet"), timeout=30,
                 message="the right-hand pane's script to run; bar said:\n" + self.output_of("bar"))
        time.sleep(1.5)
        self.assertEqual(self.openings(), [])

        self.click_at(*self.pane_centres(window)["infos"])
        wait_for(self.openings, timeout=10, message="the clicked window to open outside")
        time.sleep(1)
        self.assertEqual(self.openings(), [clicked])

    def test_one_click_in_the_right_pane_opens_one_window_at_most(self):
        right_page = "/newdivozar/anzeige.php"
        # The click's handler asks for 50 windows at once and for more from
        # timers within the second after, all counted as the click's.
        page = ("<html><body style='margin:0'>"
                f"<div style='{FILL};background:#fc9'>Anzeige</div><script>"
                "document.body.addEventListener('click', () => {"
                "  for (let i = 0; i < 50; i++) window.open('http://other.example/popup?n=' + i);"
                "  for (const ms of [100, 400, 900]) setTimeout(() => window.open("
                "      'http://other.example/timer?ms=' + ms), ms);"
                "  new Image().src = '/newdivozar/geklickt';"
                "});</script></body></html>")
        self.serve([f"sessionid=S1;tan=T1;right={SERVICE_URL}{right_page};next=600"], {right_page: page})
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(right_page), timeout=30,
                 message="the right-hand pane's page; bar said:\n" + self.output_of("bar"))
        time.sleep(1.5)

        self.click_at(*self.pane_centres(window)["infos"])
        wait_for(lambda: self.requests("/newdivozar/geklickt"), timeout=10, message="the click's handler to run")
        wait_for(self.openings, timeout=10, message="the clicked window to open outside")
        time.sleep(5)  # the opener takes its time over each address
        print(f"\nopenings after one click: {len(self.openings())}")
        self.assertEqual(self.openings(), ["http://other.example/popup?n=0"])


if __name__ == "__main__":
    unittest.main()
