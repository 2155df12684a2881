"""Serving the built page and driving it in Debian's headless Chromium."""
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = shutil.which('chromium') or '/usr/bin/chromium'
CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.webmanifest': 'application/manifest+json'}

    def log_message(self, format, *args):
        self.server.requests.append(self.path)


class SiteServer:
    """The site on 127.0.0.1, each request's path kept in `requests`."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.httpd.requests = []
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def requests(self):
        return self.httpd.requests

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium with its own profile and download folder."""

    def __init__(self, language='zh-CN', webgl=True):
        self.profile = tempfile.mkdtemp(prefix='varnel-chromium-')
        self.downloads = tempfile.mkdtemp(prefix='varnel-downloads-')
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--disable-dev-shm-usage', f'--user-data-dir={self.profile}', f'--lang={language}',
                     '--window-size=1280,900'):
            options.add_argument(flag)
        if webgl:
            # WebGL in software, where there is no GPU.
            options.add_argument('--enable-unsafe-swiftshader')
        else:
            options.add_argument('--disable-webgl')
        options.add_experimental_option('prefs', {'intl.accept_languages': language})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})

    def open(self, url, timeout=10):
        self.driver.get(url)
        deadline = time.monotonic() + timeout
        while self.driver.execute_script(
                "return document.readyState === 'complete' && document.body.dataset.ready === 'true'") is not True:
            if time.monotonic() > deadline:
                raise TimeoutError('the page did not become ready: ' + repr(self.driver.get_log('browser')))
            time.sleep(0.01)

    def wait_until_kept(self, timeout=30):
        """Waits until the page's service worker is active, which is when it
        has kept every file of the site."""
        self.driver.set_script_timeout(timeout)
        return self.driver.execute_async_script(
            'navigator.serviceWorker.ready.then((r) => arguments[arguments.length - 1](r.active.scriptURL))')

    def downloaded(self):
        return sorted(name for name in os.listdir(self.downloads) if not name.endswith('.crdownload'))

    def wait_for_download(self, name, timeout=10):
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + timeout
        while not os.path.exists(path) or os.path.exists(path + '.crdownload'):
            if time.monotonic() > deadline:
                raise TimeoutError(f'no download {name}; there are {self.downloaded()}')
            time.sleep(0.02)
        time.sleep(0.05)
        with open(path, 'rb') as file:
            data = file.read()
        os.remove(path)
        return data

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)
