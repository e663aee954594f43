"""Headless Debian Chromium through chromedriver, as the page's tests and benchmark drive it."""
import json
import os
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

WAIT = 20  # seconds: every wait is bounded


class Browser:
    """One headless Chromium with a profile of its own and downloads into a folder of its own."""

    def __init__(self, folder, chromium="/usr/bin/chromium", chromedriver="/usr/bin/chromedriver"):
        self.downloads = os.path.join(folder, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage",
                         "--user-data-dir=" + os.path.join(folder, "profile")]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads,
                                                  "download.prompt_for_download": False})
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def open(self, page):
        """Opens the page from its file and waits until its first room is shown."""
        self.driver.get("file://" + page)
        WebDriverWait(self.driver, WAIT).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))

    def milliseconds_to_first_room(self):
        """From the start of the page's navigation until its first room was in the log."""
        return self.driver.execute_script("return performance.getEntriesByName('quorrin-first-room')[0].startTime")

    def log_text(self):
        return self.driver.execute_script("return window.quorrinLogText()")

    def box(self):
        return self.driver.find_element(By.ID, "txtCommand")

    def type(self, line):
        self.box().send_keys(line + Keys.ENTER)

    def timed_command(self, line):
        """Milliseconds the page takes to answer a command entered with the Command button's form."""
        return self.driver.execute_script("""
            const box = document.getElementById('txtCommand');
            box.value = arguments[0];
            const start = performance.now();
            document.getElementById('frmCommand').requestSubmit();
            return performance.now() - start;""", line)

    def focus_settles_on(self, element_id):
        """The id of the focused element once it is element_id, or after the bounded wait: a dialog's
        close event, which gives the focus back, comes as a task of its own after the key that closed it."""
        focused = lambda driver: driver.switch_to.active_element.get_attribute("id")
        try:
            WebDriverWait(self.driver, WAIT).until(lambda driver: focused(driver) == element_id)
        except TimeoutException:
            pass
        return focused(self.driver)

    def answer(self, yes):
        alert = WebDriverWait(self.driver, WAIT).until(expected_conditions.alert_is_present())
        text = alert.text
        if yes:
            alert.accept()
        else:
            alert.dismiss()
        return text

    def menu_item(self, menu, item):
        """Opens a menu and picks an item from the keyboard alone."""
        self.driver.find_element(By.ID, menu).send_keys(Keys.ARROW_DOWN)
        for _ in range(10):
            if self.driver.switch_to.active_element.get_attribute("id") == item:
                self.driver.switch_to.active_element.send_keys(Keys.ENTER)
                return
            self.driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        raise AssertionError("no menu item " + item + " in " + menu)

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
                with open(path, "rb") as data:
                    return data.read()
            time.sleep(0.05)
        raise AssertionError("nothing was downloaded as " + name)

    def requests(self):
        """The URLs of every request the browser began since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def quit(self):
        self.driver.quit()
