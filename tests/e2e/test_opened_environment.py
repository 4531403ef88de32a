"""What the real bar hands on to the programs it opens: the environment it was
started with, without the engine switches it set for itself."""
import os
import unittest

from harness import SERVICE_URL, E2ECase, wait_for

MONITOR_SWITCH = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR"


class OpenedEnvironmentTest(E2ECase):

    def install_environment_recorder(self):
        """The default browser now writes its environment to a file."""
        self.environment_file = os.path.join(self.root, "opened-environment.txt")
        with open(self.browser_script, "w") as script:
            script.write(f"#!/bin/sh\nenv > '{self.environment_file}.new'\n"
                         f"mv '{self.environment_file}.new' '{self.environment_file}'\n")

    def opened_environment(self):
        try:
            with open(self.environment_file) as file:
                return dict(line.rstrip("\n").partition("=")[::2] for line in file if "=" in line)
        except OSError:
            return None

    def test_engine_switch_stays_with_the_bar(self):
        self.install_environment_recorder()
        # A pop-up address opens in the default browser at once.
        self.set_banner_replies([f"popup={SERVICE_URL}/kontakt.php;next=600"])
        cases = [
            ("not set by the user", {}, None),
            ("set by the user", {MONITOR_SWITCH: "yes"}, "yes"),
        ]
        for number, (name, extra_env, expected) in enumerate(cases):
            with self.subTest(name):
                if os.path.exists(self.environment_file):
                    os.remove(self.environment_file)
                bar = self.start_bar(name=f"bar{number}", extra_env=dict(extra_env, DIVOZAR_TEST_MARK="kept"))
                try:
                    opened = wait_for(self.opened_environment, timeout=30,
                                      message="the opening; bar said:\n" + self.output_of(f"bar{number}"))
                    self.assertEqual(opened.get("DIVOZAR_TEST_MARK"), "kept", "the rest of the environment")
                    self.assertEqual(opened.get(MONITOR_SWITCH), expected)
                finally:
                    # The next case needs the single-instance lock.
                    self.assertEqual(self.terminate(bar), 0, self.output_of(f"bar{number}"))


if __name__ == "__main__":
    unittest.main()
