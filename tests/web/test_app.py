"""The page as an installed app, in headless Chromium: its manifest and icons,
its service worker keeping the site for use with no network and announcing a
new version, and a written save handed on as a download and through the
system's share sheet.

    VARNEL_SITE=build-web/site VARNEL_CLI=build/cli/varnel-cli python3 -m unittest tests/web/test_app.py

With VARNEL_SHOTS naming a folder, the update notice and the share choice are
photographed there at 390 x 844, as on a phone.
"""
import base64
import json
import os
import re
import shutil
import sys
import tempfile
import unittest

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
import save_model as model  # noqa: E402
from browser import Browser, SiteServer  # noqa: E402
from test_page import SITE, PageTest, cli  # noqa: E402

SHOTS = os.environ.get('VARNEL_SHOTS')
# All of the page's files, as they travel uncompressed; the pixel font's
# table apart, which is fetched only once the pixel font is chosen.
SITE_LIMIT = 400 * 1024
PIXEL_FONT = 'js/pixel-font.bin'

# Stands in for the share sheet of a phone, which desktop Chromium lacks: it
# takes files of any kind, and keeps what it was given, or refuses as
# `window.shareFails` says.
SHARE_SHEET = '''
window.shared = [];
window.shareFails = null;
Object.defineProperty(navigator, 'canShare', {value: (data) => Array.isArray(data?.files)});
Object.defineProperty(navigator, 'share', {value: async (data) => {
  if (window.shareFails) throw new DOMException('refused', window.shareFails);
  for (const file of data.files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
    window.shared.push({name: file.name, base64: btoa(binary)});
  }
}});
'''


def site_files():
    return sorted(os.path.relpath(os.path.join(folder, name), SITE).replace(os.sep, '/')
                  for folder, _, names in os.walk(SITE) for name in names)


class ManifestTest(unittest.TestCase):

    def test_the_worker_keeps_every_file_of_the_site_and_nothing_else(self):
        with open(os.path.join(SITE, 'sw.js'), encoding='utf-8') as file:
            worker = file.read()
        listed = re.search(r'const kFiles = \[(.*)\];', worker).group(1)
        self.assertEqual(sorted(re.findall(r"'([^']+)'", listed)), [f for f in site_files() if f != 'sw.js'])
        self.assertRegex(re.search(r"const kVersion = '(.*)';", worker).group(1), r'^[0-9a-f]{16}$')

    def test_the_site_stays_small(self):
        size = sum(os.path.getsize(os.path.join(SITE, name)) for name in site_files() if name != PIXEL_FONT)
        self.assertLessEqual(size, SITE_LIMIT)
        self.assertIn(PIXEL_FONT, site_files())

    def test_the_icons_are_the_sizes_the_manifest_gives(self):
        with open(os.path.join(SITE, 'manifest.webmanifest'), encoding='utf-8') as file:
            manifest = json.load(file)
        purposes = set()
        for icon in manifest['icons']:
            with self.subTest(icon=icon['src']), Image.open(os.path.join(SITE, icon['src'])) as picture:
                self.assertEqual('x'.join(map(str, picture.size)), icon['sizes'])
                self.assertEqual(picture.format, 'PNG')
                purposes.add(icon['purpose'])
        self.assertEqual(purposes, {'any', 'maskable'})

    def test_the_maskable_icon_keeps_its_art_inside_the_safe_circle(self):
        with open(os.path.join(SITE, 'manifest.webmanifest'), encoding='utf-8') as file:
            maskable = next(icon for icon in json.load(file)['icons'] if icon['purpose'] == 'maskable')
        with Image.open(os.path.join(SITE, maskable['src'])) as picture:
            picture = picture.convert('RGBA')
            size = picture.size[0]
            background = picture.getpixel((0, 0))
            self.assertEqual(background[3], 255, 'a mask may show any part of the square')
            safe = (0.4 * size) ** 2
            outside = [(x, y) for y in range(size) for x in range(size)
                       if (x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2 > safe
                       and picture.getpixel((x, y)) != background]
            self.assertEqual(outside, [])


class AppTest(PageTest):
    """A browser and a server of its own for each test: a copy of the site,
    which a test may change or stop serving."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='varnel-app-test-')

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.site = os.path.join(self.folder, f'site-{self.id().rsplit(".", 1)[1]}')
        shutil.copytree(SITE, self.site)
        self.server = SiteServer(self.site)
        self.browser = Browser(self.language)
        self.driver = self.browser.driver

    def tearDown(self):
        self.browser.close()
        self.server.close()

    def phone(self):
        self.driver.set_window_size(390, 844)
        width, height = self.driver.execute_script('return [innerWidth, innerHeight]')
        self.driver.set_window_size(390 * 2 - width, 844 * 2 - height)

    def shoot(self, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            self.driver.save_screenshot(os.path.join(SHOTS, name))

    def shown(self, element_id):
        return self.driver.find_element(By.ID, element_id).is_displayed()

    def write_and_check(self, name):
        """Reads a save, writes its doodle into another and checks the
        download against varnel-cli's write; returns the written bytes."""
        source = self.file('source.sav', model.make_save(model.B2W2, 41))
        self.wait_for_doodle_change(self.read_save(source))
        doodle = self.file('doodle.bmp', self.export_bmp())
        original = model.make_save(model.B2W2, 42)
        target = self.file(name, original)
        self.write_save(target)
        self.assertEqual(self.message(), '已成功导入！\n游戏：黑2/白2')
        written = self.browser.wait_for_download(name)
        by_cli = self.file('by-cli.sav', original)
        cli('write', by_cli, '--doodle', doodle, '--game', 'b2w2', '--no-backup')
        with open(by_cli, 'rb') as file:
            self.assertEqual(written, file.read())
        return written


class OfflineTest(AppTest):

    def test_after_one_visit_the_page_opens_and_works_with_no_network(self):
        self.browser.open(self.server.url)
        self.browser.wait_until_kept()
        self.server.close()
        self.browser.open(self.server.url)
        self.assertTrue(self.driver.execute_script('return navigator.serviceWorker.controller !== null'))
        self.write_and_check('offline.sav')
        self.assertFalse(self.shown('updateNotice'))

    def test_a_new_version_is_announced_and_runs_after_the_reload(self):
        self.browser.open(self.server.url)
        self.browser.wait_until_kept()
        # A new build: the page changed, and with it the worker's version.
        index = os.path.join(self.site, 'index.html')
        with open(index, encoding='utf-8') as file:
            page = file.read()
        with open(index, 'w', encoding='utf-8') as file:
            file.write(page.replace('<body>', '<body data-build="new">'))
        worker = os.path.join(self.site, 'sw.js')
        with open(worker, encoding='utf-8') as file:
            script = file.read()
        with open(worker, 'w', encoding='utf-8') as file:
            file.write(re.sub(r"const kVersion = '[0-9a-f]+'", "const kVersion = '0123456789abcdef'", script))

        self.phone()
        self.browser.open(self.server.url)
        # The old version still runs the page until the user asks.
        self.assertIsNone(self.driver.find_element(By.TAG_NAME, 'body').get_attribute('data-build'))
        WebDriverWait(self.driver, 20).until(lambda d: self.shown('updateNotice'))
        self.assertIn('新版本已就绪', self.driver.find_element(By.ID, 'updateNotice').text)
        self.shoot('update-notice-390x844.png')

        self.click('updateReload')
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script('return document.body?.dataset.build === "new" && document.body.dataset.ready'))
        self.assertFalse(self.shown('updateNotice'))
        self.driver.set_script_timeout(10)
        caches = self.driver.execute_async_script('caches.keys().then(arguments[arguments.length - 1])')
        self.assertEqual(caches, ['varnel-0123456789abcdef'])


class ShareTest(AppTest):

    def open_with_share_sheet(self):
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': SHARE_SHEET})
        self.browser.open(self.server.url)

    def test_without_a_share_sheet_the_save_is_downloaded_only(self):
        self.browser.open(self.server.url)
        self.write_and_check('game.sav')
        self.assertFalse(self.shown('shareSave'))

    def test_the_written_save_is_shared_under_its_own_name(self):
        name = 'Pokemon White 2 (USA).dsv'
        self.open_with_share_sheet()
        self.phone()
        written = self.write_and_check(name)
        self.assertTrue(self.shown('shareSave'))
        # Above the phone's tool bar, where a thumb reaches it.
        self.driver.execute_script('document.getElementById("shareSave").scrollIntoView({block: "center"})')
        self.shoot('share-choice-390x844.png')
        self.click('shareSave')
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script('return window.shared.length'))
        shared, = self.driver.execute_script('return window.shared')
        self.assertEqual(shared['name'], name)
        self.assertEqual(base64.b64decode(shared['base64']), written)

    def test_a_refused_share_says_so_and_a_closed_share_sheet_nothing(self):
        self.open_with_share_sheet()
        self.write_and_check('game.sav')
        for failure, message in (('NotAllowedError', '未能分享“game.sav”。已下载的存档不受影响。'), ('AbortError', None)):
            with self.subTest(failure=failure):
                self.driver.execute_script('window.shareFails = arguments[0]', failure)
                self.click('shareSave')
                if message:
                    self.assertEqual(self.message(), message)
                else:
                    self.driver.execute_script('return new Promise((resolve) => setTimeout(resolve, 200))')
                    self.assertIsNone(
                        self.driver.execute_script('return document.querySelector("dialog[open]")?.id ?? null'))
        self.assertEqual(self.driver.execute_script('return window.shared'), [])


if __name__ == '__main__':
    unittest.main()
