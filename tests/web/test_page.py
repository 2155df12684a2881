"""The web page driven in headless Chromium: every command's result byte for
byte equal to varnel-cli's for the same save, picture and choices.

    VARNEL_SITE=build-web/site VARNEL_CLI=build/cli/varnel-cli python3 -m unittest tests/web/test_page.py
"""
import base64
import json
import os
import random
import shutil
import subprocess
import sys
import re
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import save_model as model  # noqa: E402
from browser import Browser, SiteServer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.abspath(os.environ.get('VARNEL_SITE', 'build-web/site'))
CLI = os.path.abspath(os.environ.get('VARNEL_CLI', 'build/cli/varnel-cli'))

REFUSED_OTHER_PAIR = '此存档属于“黑2/白2”，与所选的“黑/白”不符。请在窗口左侧选择对应的游戏后再试。存档未被修改。'
NOT_A_SAVE = '此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。存档未被修改。'


def cli(*arguments):
    result = subprocess.run([CLI, *map(str, arguments)], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f'varnel-cli {arguments}: {result.returncode} {result.stderr}')
    return result


class PageTest(unittest.TestCase):
    language = 'zh-CN'

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='varnel-web-test-')
        cls.server = SiteServer(SITE)
        cls.browser = Browser(cls.language)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.open_page()

    def open_page(self):
        """The page as a visit opens it; what loading it asks for is no request of the test's."""
        self.browser.open(self.server.url)
        # Keeping the site's files for use with no network is part of loading.
        self.browser.wait_until_kept()
        self.driver.get_log('performance')  # what loading the page asked for
        self.loaded_requests = len(self.server.requests)

    def tearDown(self):
        self.assertEqual(self.driver.execute_script('return document.querySelector("dialog[open]")?.id ?? null'),
                         None, 'a dialog was left open')
        # Nothing after the page has loaded goes anywhere; the browser itself
        # may look whether the service worker is still the latest.
        self.assertEqual([path for path in self.server.requests[self.loaded_requests:] if path != '/sw.js'], [])
        sent = [entry for entry in map(lambda e: json.loads(e['message'])['message'], self.driver.get_log('performance'))
                if entry['method'] == 'Network.requestWillBeSent'
                and not entry['params']['request']['url'].startswith(('blob:', 'data:'))]
        self.assertEqual([entry['params']['request']['url'] for entry in sent], [])
        errors = [entry for entry in self.driver.get_log('browser') if entry['level'] == 'SEVERE']
        self.assertEqual(errors, [])
        self.assertEqual(self.browser.downloaded(), [], 'a download was not looked at')

    # Helpers that do what a user does.

    def file(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, 'wb') as file:
            file.write(data)
        return path

    def choose(self, input_id, path):
        self.driver.find_element(By.ID, input_id).send_keys(path)

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def message(self):
        """The text of the message shown, after closing it with OK."""
        dialog = self.wait_for_dialog('message')
        text = dialog.find_element(By.ID, 'messageText').text
        self.click('messageOk')
        return text

    def wait_for_dialog(self, dialog_id, timeout=10):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, timeout).until(
            lambda d: d.execute_script(f'return document.getElementById("{dialog_id}").open'))
        return self.driver.find_element(By.ID, dialog_id)

    def wait_for_doodle_change(self, before):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, 10).until(lambda d: self.shown_doodle() != before)

    def shown_doodle(self):
        """The doodle canvas, as rows of 0 and 1."""
        return self.driver.execute_script('''
            const canvas = document.getElementById('doodle');
            const data = canvas.getContext('2d').getImageData(0, 0, 192, 64).data;
            const ink = [];
            for (let i = 0; i < data.length; i += 4) ink.push(data[i] === 0 ? 1 : 0);
            return ink.join('');''')

    def read_save(self, path):
        before = self.shown_doodle()
        self.click('readFromSave')
        self.choose('readSaveFile', path)
        return before

    def write_save(self, path):
        self.click('writeToSave')
        self.assertIn('请一定选择口袋妖怪黑/白/黑2/白2的存档文件', self.message())
        self.choose('writeSaveFile', path)

    def drop(self, name, data):
        """Drops a file on the page, as a file manager does."""
        self.driver.execute_script('''
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], arguments[0]));
            document.body.dispatchEvent(
                new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));''',
            name, base64.b64encode(data).decode())

    def export_bmp(self):
        self.click('exportToImage')
        return self.browser.wait_for_download('doodle.bmp')

    def by_cli(self, command, source, *arguments, output='by-cli.bmp'):
        """The file that `varnel-cli COMMAND SOURCE -o OUTPUT ARGUMENTS` writes."""
        path = os.path.join(self.folder, output)
        cli(command, source, '-o', path, *arguments)
        with open(path, 'rb') as file:
            return file.read()

    def set_range(self, range_id, value):
        """Moves a slider as the keyboard does: its value, then its events."""
        self.driver.execute_script(
            'const r = document.getElementById(arguments[0]); r.value = arguments[1];'
            'r.dispatchEvent(new Event("input", {bubbles: true}));'
            'r.dispatchEvent(new Event("change", {bubbles: true}));', range_id, value)

    def import_picture(self, path, low=None, high=None, zoom=None, drag=None, fit=False):
        self.click('importFromImage')
        self.choose('pictureFile', path)
        self.wait_for_dialog('options')
        if low is not None:
            self.set_range('thresholdLow', low)
        if high is not None:
            self.set_range('thresholdHigh', high)
        if zoom is not None:
            self.set_range('zoom', zoom)
        if fit:
            ActionChains(self.driver).double_click(self.driver.find_element(By.ID, 'preview')).perform()
        if drag is not None:
            preview = self.driver.find_element(By.ID, 'preview')
            # The preview shows each doodle pixel as 3 x 3 CSS pixels.
            (ActionChains(self.driver, duration=20).move_to_element_with_offset(preview, -200, -50).click_and_hold()
             .move_by_offset(drag[0] * 3 // 2, drag[1] * 3 // 2).move_by_offset(drag[0] * 3 - drag[0] * 3 // 2,
                                                                                drag[1] * 3 - drag[1] * 3 // 2)
             .release().perform())

    def sample_picture(self, name, size=(300, 140), mode='RGB', seed=1):
        rng = random.Random(seed)
        picture = Image.new(mode, size)
        pixels = picture.load()
        for y in range(size[1]):
            for x in range(size[0]):
                value = (x * 255 // size[0] + rng.randrange(-60, 60)) % 256
                colour = (value, (y * 255 // size[1]) % 256, rng.randrange(256))
                pixels[x, y] = colour + ((rng.choice([0, 255, 128]),) if mode == 'RGBA' else ())
        path = os.path.join(self.folder, name)
        picture.save(path)
        return path


class CommandsTest(PageTest):

    def test_page_shows_the_window_commands_and_an_empty_doodle(self):
        texts = [self.driver.find_element(By.ID, i).text
                 for i in ('readFromSave', 'writeToSave', 'exportToImage', 'importFromImage')]
        self.assertEqual(texts, ['从存档导出→', '←导入至存档', '导出至图片→', '←从图片导入'])
        self.assertEqual(self.shown_doodle(), '0' * 12288)
        self.assertTrue(self.driver.find_element(By.ID, 'blackWhite2').is_selected())
        # Right after start the export is the window's: 36918 bytes of white.
        bmp = self.export_bmp()
        self.assertEqual(len(bmp), 36918)
        self.assertEqual(set(bmp[54:]), {255})

    def test_reading_a_save_shows_its_doodle_and_selects_its_pair(self):
        for pair, seed in ((model.BW, 11), (model.B2W2, 12)):
            with self.subTest(pair=pair):
                save = self.file(f'read-{pair}.sav', model.make_save(pair, seed))
                self.wait_for_doodle_change(self.read_save(save))
                self.assertTrue(self.driver.find_element(
                    By.ID, 'blackWhite' if pair == model.BW else 'blackWhite2').is_selected())
                self.assertEqual(self.export_bmp(), self.by_cli('read', save))

    def test_a_save_of_an_earlier_game_is_read_named_and_written_as_its_own(self):
        source = self.file('source.sav', model.make_save(model.B2W2, 41))
        self.wait_for_doodle_change(self.read_save(source))
        doodle = self.file('doodle.bmp', self.export_bmp())
        for game, name in (('dp', '钻石/珍珠'), ('pt', '白金'), ('hgss', '心金/魂银')):
            with self.subTest(game=game):
                original = model.make_general_save(game, 42, counters=(3, 4))
                target = self.file(f'{game}.sav', original)
                selected = self.driver.find_element(By.ID, 'blackWhite2').is_selected()
                self.wait_for_doodle_change(self.read_save(target))
                self.assertEqual(self.driver.find_element(By.ID, 'status').text, f'游戏：{name}')
                self.assertEqual(self.export_bmp(), self.by_cli('read', target))
                # The radio buttons choose between the later games alone.
                self.assertEqual(self.driver.find_element(By.ID, 'blackWhite2').is_selected(), selected)

                self.wait_for_doodle_change(self.read_save(source))
                self.click('blackWhite')
                self.write_save(target)
                self.assertEqual(self.message(), f'已成功导入！\n游戏：{name}')
                written = self.browser.wait_for_download(f'{game}.sav')
                by_cli = self.file(f'cli-{game}.sav', original)
                cli('write', by_cli, '--doodle', doodle, '--game', game, '--no-backup')
                with open(by_cli, 'rb') as file:
                    self.assertEqual(written, file.read())

    def test_a_file_that_is_no_save_shows_its_bytes_and_says_so(self):
        noise = self.file('noise.sav', bytes([0x5A]) * 0x80000)
        self.wait_for_doodle_change(self.read_save(noise))
        self.assertEqual(self.driver.find_element(By.ID, 'status').text,
                         '此文件不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的存档，显示的涂鸦可能只是杂乱的数据。')

    def test_undo_brings_back_the_doodle_before_a_read_and_redo_again(self):
        save = self.file('undo.sav', model.make_save(model.B2W2, 71))
        self.wait_for_doodle_change(self.read_save(save))
        read = self.shown_doodle()
        self.click('undo')
        self.assertEqual(self.shown_doodle(), '0' * 12288)
        self.driver.find_element(By.TAG_NAME, 'body').send_keys(Keys.CONTROL, 'y')
        self.assertEqual(self.shown_doodle(), read)
        self.assertFalse(self.driver.find_element(By.ID, 'redo').is_enabled())

    def test_writing_gives_the_save_that_varnel_cli_writes(self):
        for pair, seed in ((model.BW, 21), (model.B2W2, 22)):
            with self.subTest(pair=pair):
                source = self.file(f'source-{pair}.sav', model.make_save(model.B2W2, seed))
                self.wait_for_doodle_change(self.read_save(source))
                doodle = self.file(f'doodle-{pair}.bmp', self.export_bmp())
                original = model.make_save(pair, seed + 100)
                target = self.file(f'game-{pair}.sav', original)
                self.click('blackWhite' if pair == model.BW else 'blackWhite2')
                self.write_save(target)
                self.assertEqual(self.message(), '已成功导入！\n游戏：' + ('黑/白' if pair == model.BW else '黑2/白2'))
                written = self.browser.wait_for_download(f'game-{pair}.sav')

                # The file the user chose is the backup: it is as it was.
                with open(target, 'rb') as file:
                    self.assertEqual(file.read(), original)
                self.assertIn(f'game-{pair}.sav', self.driver.find_element(By.ID, 'status').text)
                by_cli = self.file(f'cli-{pair}.sav', original)
                cli('write', by_cli, '--doodle', doodle, '--game', 'bw' if pair == model.BW else 'b2w2',
                    '--no-backup')
                with open(by_cli, 'rb') as file:
                    self.assertEqual(written, file.read())
                # And by the independent model: every checksum holds, nothing
                # else changed, both copies hold the source's doodle.
                self.assertEqual(model.bad_checksums(written, pair), [])
                self.assertEqual(model.changed_outside(original, written, pair), [])
                with open(source, 'rb') as file:
                    block = model.doodle_block(file.read())
                self.assertEqual(model.doodle_block(written), block)
                stride = model.STRIDE[pair]
                self.assertEqual(written[stride + model.DOODLE:stride + model.DOODLE + 1536], block)

    def test_a_refused_write_downloads_nothing(self):
        b2w2 = self.file('refused.sav', model.make_save(model.B2W2, 31))
        damaged = bytearray(model.make_save(model.BW, 32))
        for copy in range(2):  # the table verifies in neither copy
            damaged[model.STRIDE[model.BW] * copy + model.BLOCKS[model.BW][-1][0] + 5] ^= 0x40
        cases = [
            ('blackWhite', b2w2, REFUSED_OTHER_PAIR),
            ('blackWhite2', self.file('damaged.sav', bytes(damaged)), NOT_A_SAVE),
            ('blackWhite2', self.file('short.sav', model.make_save(model.B2W2, 33)[:0x40000]), NOT_A_SAVE),
            ('blackWhite2', self.sample_picture('not-a-save.png'), NOT_A_SAVE),
        ]
        for radio, path, text in cases:
            with self.subTest(path=os.path.basename(path)):
                with open(path, 'rb') as file:
                    before = file.read()
                self.click(radio)
                self.write_save(path)
                self.assertEqual(self.message(), text)
                self.driver.execute_script('return new Promise((r) => setTimeout(r, 300))')
                self.assertEqual(self.browser.downloaded(), [])
                with open(path, 'rb') as file:
                    self.assertEqual(file.read(), before)
        # A save chosen with the file input itself is warned about all the same.
        self.click('blackWhite')
        self.choose('writeSaveFile', b2w2)
        self.assertIn('请一定选择口袋妖怪黑/白/黑2/白2的存档文件', self.message())
        self.assertEqual(self.message(), REFUSED_OTHER_PAIR)


class DropTest(PageTest):

    def test_a_dropped_save_is_read_and_a_dropped_picture_converted(self):
        save = model.make_save(model.BW, 61)
        before = self.shown_doodle()
        self.drop('dropped.dsv', save)
        self.wait_for_doodle_change(before)
        self.assertTrue(self.driver.find_element(By.ID, 'blackWhite').is_selected())
        self.assertEqual(self.export_bmp(), self.by_cli('read', self.file('dropped.sav', save)))

        # Told by its content, not its name.
        picture = self.sample_picture('dropped.png', seed=6)
        with open(picture, 'rb') as file:
            self.drop('named-like-a-save.sav', file.read())
        self.wait_for_dialog('options')
        self.click('optionsOk')
        self.assertEqual(self.export_bmp(), self.by_cli('convert', picture))

    def test_a_dropped_picture_the_browser_cannot_decode_is_refused_with_the_reason(self):
        save = self.file('kept.sav', model.make_save(model.B2W2, 43))
        self.wait_for_doodle_change(self.read_save(save))
        shown = self.shown_doodle()
        # Chromium decodes no TIFF; its bytes are no save either.
        picture = os.path.join(self.folder, 'photo.tif')
        Image.open(self.sample_picture('photo.png', size=(40, 20))).save(picture)
        with open(picture, 'rb') as file:
            self.drop('photo.tif', file.read())
        self.assertEqual(self.message(),
                         '未能打开图片！\n此浏览器未能解码这个 TIFF 图片：图片可能已损坏，或者此浏览器不读 TIFF 图片。')
        self.assertEqual(self.shown_doodle(), shown)
        self.assertFalse(self.driver.execute_script('return document.getElementById("options").open'))


class EditorTest(PageTest):

    def at(self, x, y):
        """The middle of doodle pixel (x, y) on the doodle shown, from its centre."""
        canvas = self.driver.find_element(By.ID, 'doodle')
        zoom = canvas.size['width'] / 192
        return canvas, round((x + 0.5) * zoom - canvas.size['width'] / 2), round((y + 0.5) * zoom - canvas.size['height'] / 2)

    def stroke(self, tool, *points):
        self.click(f'tool-{tool}')
        canvas, x, y = self.at(*points[0])
        # One pointer event a point, none between: the pencil joins them by lines.
        chain = ActionChains(self.driver, duration=0).move_to_element_with_offset(canvas, x, y).click_and_hold()
        for point in points[1:]:
            chain = chain.move_to_element_with_offset(canvas, *self.at(*point)[1:])
        chain.release().perform()

    def test_drawing_gives_what_varnel_cli_draw_gives(self):
        if not self.driver.find_elements(By.ID, 'tool-line'):
            self.skipTest('the core has no drawing functions')
        save = self.file('draw.sav', model.make_save(model.B2W2, 81))
        self.wait_for_doodle_change(self.read_save(save))
        self.stroke('line', (10, 5), (60, 40))
        self.driver.find_element(By.ID, 'filled').click()
        self.stroke('rectangle', (100, 50), (120, 60))
        self.stroke('fill', (5, 60))
        self.driver.find_element(By.ID, 'filled').click()
        self.stroke('pencil', (150, 10), (170, 12), (171, 30))
        self.click('command-invert')
        self.click('command-flipHorizontal')
        canvas = self.driver.find_element(By.ID, 'doodle')
        canvas.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_UP)
        self.click('swapColours')  # paper with the left button
        self.stroke('rectangle', (0, 0), (191, 63))
        self.click('tool-rectangle')  # the tool put down again

        drawn = self.by_cli('draw', save, '--line', '10,5,60,40', '--fill-rect', '100,50,120,60', '--fill', '5,60',
            '--line', '150,10,150,10', '--line', '150,10,170,12', '--line', '170,12,171,30', '--invert', '--flip-h',
            '--shift', '2,-1', '--color', 'paper', '--rect', '0,0,191,63')
        self.assertEqual(self.export_bmp(), drawn)

        self.click('exportPng')
        png = self.browser.wait_for_download('doodle.png')
        self.assertEqual(png, self.by_cli('draw', self.file('drawn-page.bmp', self.export_bmp()), output='drawn.png'))

        # Each stroke and command is one step back, but the fill, which fell
        # on ink and changed nothing, as in the window's editor.
        for _ in range(9):
            self.click('undo')
        self.assertEqual(self.export_bmp(), self.by_cli('read', save))
        self.click('undo')
        self.assertEqual(self.shown_doodle(), '0' * 12288)

    def test_the_mirrors_lines_placed_by_a_drag_draw_as_the_window_does(self):
        place = self.driver.find_element(By.ID, 'placeMirror')
        self.assertFalse(place.is_enabled())
        self.click('mirrorLeftRight')
        self.click('mirrorTopBottom')
        self.click('placeMirror')
        self.assertEqual(place.get_attribute('aria-pressed'), 'true')
        # Dragged to the middle of pixel 100 across and the top edge of row
        # 20, as the window's test does: x mirrors to 200 - x, y to 39 - y.
        canvas, x, y = self.at(3, 3)
        zoom = canvas.size['width'] / 192
        line = (round(100.5 * zoom - canvas.size['width'] / 2), round(20 * zoom - canvas.size['height'] / 2))
        ActionChains(self.driver, duration=0).move_to_element_with_offset(canvas, x, y).click_and_hold() \
            .move_to_element_with_offset(canvas, *line).release().perform()
        self.assertEqual(place.get_attribute('aria-pressed'), 'false')
        self.assertEqual(self.shown_doodle(), '0' * 12288)
        self.stroke('line', (120, 10), (150, 40))
        expected = {(x, y) for i in range(31) for x in (120 + i, 80 - i) for y in (10 + i, 29 - i) if y >= 0}
        self.assertEqual(self.ink(self.shown_doodle()), expected)

        # M places them again; the right button puts them back in the middle.
        canvas.send_keys('m')
        self.assertEqual(place.get_attribute('aria-pressed'), 'true')
        ActionChains(self.driver, duration=0).move_to_element_with_offset(canvas, x, y).context_click().perform()
        self.assertEqual(place.get_attribute('aria-pressed'), 'false')
        self.stroke('line', (10, 50), (10, 50))
        self.assertEqual(self.ink(self.shown_doodle()), expected | {(10, 50), (181, 50), (10, 13), (181, 13)})

    def ink(self, doodle):
        """The ink pixels of rows of 0 and 1 as the page shows them, as (x, y)."""
        return {(i % 192, i // 192) for i, value in enumerate(doodle) if value == '1'}

    def gesture(self, kind, *arguments):
        if kind == 'stroke':
            self.stroke(*arguments)
        elif kind == 'press':
            self.click(arguments[0])
        elif kind == 'key':
            self.driver.find_element(By.ID, 'doodle').send_keys(*arguments)
        elif kind == 'pattern':
            self.driver.find_element(By.CSS_SELECTOR, f'[data-pattern="{arguments[0]}"]').click()
        elif kind == 'brush':
            size = lambda: int(self.driver.find_element(By.ID, 'brushSize').text)
            while size() != arguments[0]:
                self.click('command-brushLarger' if size() < arguments[0] else 'command-brushSmaller')

    def test_brushes_patterns_symmetry_and_the_eraser_draw_as_varnel_cli_draw(self):
        save = self.file('brushes.sav', model.make_save(model.B2W2, 82))
        for case, gestures, options in DRAWING_CASES:
            with self.subTest(case):
                self.open_page()
                self.wait_for_doodle_change(self.read_save(save))
                for gesture in gestures:
                    self.gesture(*gesture)
                self.assertEqual(self.export_bmp(), self.by_cli('draw', save, *options))


# Gestures on the page, and varnel-cli draw's options that draw the same.
# A stroke of the pencil or the eraser is a dot and a line to each point on.
#   case                 the page's gestures                                   varnel-cli draw's options
DRAWING_CASES = [
    ('patterned brush',  [('pattern', '1/2'), ('brush', 3), ('stroke', 'pencil', (20, 10), (60, 30), (70, 50))],
                         ['--brush', 3, '--pattern', '1/2', '--line', '20,10,20,10', '--line', '20,10,60,30',
                          '--line', '60,30,70,50']),
    ('symmetry',         [('press', 'mirrorLeftRight'), ('stroke', 'line', (10, 5), (40, 50)),
                          ('press', 'mirrorTopBottom'), ('stroke', 'rectangle', (20, 2), (60, 20))],
                         ['--mirror', 'h', '--line', '10,5,40,50', '--mirror', 'hv', '--rect', '20,2,60,20']),
    ('eraser',           [('stroke', 'eraser', (0, 0), (100, 40)), ('brush', 2), ('stroke', 'eraser', (5, 60), (150, 20))],
                         ['--color', 'paper', '--line', '0,0,0,0', '--line', '0,0,100,40', '--brush', 2,
                          '--line', '5,60,5,60', '--line', '5,60,150,20']),
    ('filled rectangle', [('press', 'filled'), ('pattern', 'checker'), ('stroke', 'rectangle', (30, 10), (70, 40))],
                         ['--pattern', 'checker', '--fill-rect', '30,10,70,40']),
    ('pattern fill',     [('stroke', 'rectangle', (0, 0), (191, 63)), ('pattern', '1/4'), ('stroke', 'fill', (90, 30))],
                         ['--rect', '0,0,191,63', '--pattern', '1/4', '--fill', '90,30']),
    ('swapped colours',  [('key', 'x'), ('stroke', 'rectangle', (10, 10), (180, 50)), ('key', 'x'),
                          ('stroke', 'line', (0, 63), (191, 0))],
                         ['--color', 'paper', '--rect', '10,10,180,50', '--color', 'ink', '--line', '0,63,191,0']),
]


class EditSessionTest(PageTest):
    """The text tool, the selection and undo: the window's editor's, through
    the core's session."""

    at = EditorTest.at
    ink = EditorTest.ink

    def drag(self, *points, keys=()):
        canvas, x, y = self.at(*points[0])
        chain = ActionChains(self.driver, duration=0).move_to_element_with_offset(canvas, x, y).click_and_hold()
        for point in points[1:]:
            chain = chain.move_to_element_with_offset(canvas, *self.at(*point)[1:])
        chain.release().perform()

    def keys(self, *keys):
        self.driver.find_element(By.ID, 'doodle').send_keys(*keys)

    def bmp_ink(self, bmp):
        path = self.file('ink.bmp', bmp)
        with Image.open(path) as picture:
            pixels = picture.convert('RGB').load()
            return {(x, y) for x in range(192) for y in range(64) if pixels[x, y] == (0, 0, 0)}

    def test_text_selection_and_undo_give_what_varnel_cli_draw_gives(self):
        if not self.driver.find_elements(By.ID, 'tool-text'):
            self.skipTest('the core has no edit session')
        name = 'Ash 小智'
        # The name as the browser writes it, placed at (0, 0) and taken back.
        self.click('tool-text')
        self.drag((0, 0))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), 'text')
        self.driver.switch_to.active_element.send_keys(name, Keys.ENTER)
        mask = self.ink(self.shown_doodle())
        self.assertGreater(len(mask), 20)
        self.click('undo')
        self.assertEqual(self.shown_doodle(), '0' * 12288)

        # A filled square, selected, moved, cut, pasted where the selection
        # was, moved by a drag and a key, put down by a click beside it.
        self.driver.find_element(By.ID, 'filled').click()
        self.click('tool-rectangle')
        self.drag((10, 10), (19, 19))
        self.driver.find_element(By.ID, 'filled').click()
        self.click('tool-select')
        self.drag((8, 8), (21, 21))
        self.drag((12, 12), (30, 20), (42, 32))
        self.keys(Keys.CONTROL, 'x')
        self.keys(Keys.CONTROL, 'v')
        self.drag((40, 30), (100, 40))
        self.keys(Keys.ARROW_DOWN)
        self.drag((150, 60))
        # A line, selected, copied, deleted, pasted with the button, moved.
        self.click('tool-line')
        self.drag((60, 0), (80, 9))
        self.click('tool-select')
        self.drag((60, 0), (80, 9))
        self.keys(Keys.CONTROL, 'c')
        self.keys(Keys.DELETE)
        self.click('command-paste')
        self.drag((61, 1), (2, 41))
        self.drag((150, 60))
        # The name begun, moved by a drag and a key, placed.
        self.click('tool-text')
        self.drag((120, 2))
        self.driver.switch_to.active_element.send_keys(name)
        self.drag((121, 3), (141, 13))
        self.keys(Keys.ARROW_LEFT)
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)

        empty = self.file('empty.bmp', self.export_bmp_of_nothing())
        by_cli = self.by_cli('draw', empty, '--fill-rect', '100,41,109,50', '--line', '1,40,21,49')
        expected = self.bmp_ink(by_cli) | {(x + 139, y + 12) for x, y in mask if x + 139 < 192 and y + 12 < 64}
        self.assertEqual(self.bmp_ink(self.export_bmp()), expected)

        # Each was one step back, to the empty doodle, and no further.
        for _ in range(11):
            self.assertTrue(self.driver.find_element(By.ID, 'undo').is_enabled())
            self.keys(Keys.CONTROL, 'z')
        self.assertEqual(self.shown_doodle(), '0' * 12288)
        self.assertFalse(self.driver.find_element(By.ID, 'undo').is_enabled())

    def export_bmp_of_nothing(self):
        """An empty doodle's BMP file, as varnel-cli reads it."""
        from io import BytesIO
        picture = Image.new('RGB', (192, 64), (255, 255, 255))
        data = BytesIO()
        picture.save(data, 'BMP')
        return data.getvalue()

    def test_undo_keeps_as_many_steps_as_the_window(self):
        if not self.driver.find_elements(By.ID, 'tool-pencil'):
            self.skipTest('the core has no edit session')
        self.click('tool-pencil')
        canvas = self.driver.find_element(By.ID, 'doodle')
        dots = ActionChains(self.driver, duration=0)
        for i in range(205):
            dots = dots.move_to_element_with_offset(canvas, *self.at(i % 192, i // 192)[1:]).click()
        dots.perform()
        undo = ActionChains(self.driver, duration=0)
        for _ in range(205):
            undo = undo.key_down(Keys.CONTROL).send_keys('z').key_up(Keys.CONTROL)
        undo.perform()
        # The first five dots are beyond the 200 steps kept.
        self.assertEqual(self.ink(self.shown_doodle()), {(i, 0) for i in range(5)})
        self.assertFalse(self.driver.find_element(By.ID, 'undo').is_enabled())


    def test_escape_and_ctrl_d_drop_a_selection_and_ctrl_a_selects_all(self):
        selection_shown = lambda: self.driver.execute_script(
            'return !document.querySelector(".selectionFrame").hidden')
        self.click('tool-select')
        self.drag((10, 10), (30, 20))
        self.assertTrue(selection_shown())
        self.keys(Keys.ESCAPE)
        self.assertFalse(selection_shown())
        self.keys(Keys.CONTROL, 'a')
        self.assertTrue(selection_shown())
        self.keys(Keys.DELETE)
        self.keys(Keys.CONTROL, 'd')
        self.assertFalse(selection_shown())
        self.assertEqual(self.shown_doodle(), '0' * 12288)

    def test_text_typed_survives_a_change_of_tool(self):
        self.click('tool-text')
        self.drag((20, 10))
        self.driver.switch_to.active_element.send_keys('Hi', Keys.ENTER)
        placed = self.shown_doodle()
        self.click('undo')

        self.drag((20, 10))
        self.driver.switch_to.active_element.send_keys('Hi')
        self.click('tool-pencil')
        self.drag((150, 60))
        self.click('tool-text')
        self.assertEqual(self.driver.find_element(By.ID, 'text').get_attribute('value'), 'Hi')
        self.keys(Keys.ENTER)
        self.assertEqual(self.ink(self.shown_doodle()), self.ink(placed) | {(150, 60)})


    def test_a_picture_traced_over_is_shown_and_never_drawn(self):
        layer_shown = lambda: self.driver.execute_script('return !document.querySelector(".referenceLayer").hidden')
        self.click('command-toggleReference')
        self.driver.find_element(By.ID, 'referenceFile').send_keys(self.sample_picture('trace.png'))
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, 10).until(lambda d: layer_shown())
        self.assertEqual(self.shown_doodle(), '0' * 12288)
        self.set_range('referenceOpacity', 70)
        self.assertEqual(self.driver.execute_script(
            'return document.querySelector(".referenceLayer").style.opacity'), '0.7')
        self.click('tool-pencil')
        self.drag((10, 10))
        self.assertEqual(self.ink(self.shown_doodle()), {(10, 10)})
        self.keys(Keys.CONTROL, 'r')
        self.assertFalse(layer_shown())
        self.keys(Keys.CONTROL, 'r')
        self.assertTrue(layer_shown())


    def test_the_zoom_keys_step_through_the_zooms_and_the_grid_shows_from_6x(self):
        zoom = lambda: self.driver.execute_script(
            'return document.getElementById("doodle").getBoundingClientRect().width / 192')
        grid = lambda: self.driver.execute_script(
            'return [!document.querySelector(".gridFrame").hidden, !document.getElementById("command-toggleGrid").disabled]')
        zooms = [zoom()]
        while zooms[-1] < 8:
            self.keys(Keys.CONTROL, '=')
            zooms.append(zoom())
            self.assertEqual(grid(), [zooms[-1] >= 6] * 2, zooms)
        self.assertEqual(zooms, sorted(set(zooms)))
        self.keys(Keys.CONTROL, 'g')
        self.assertEqual(grid(), [False, True])
        self.keys(Keys.CONTROL, '-')
        self.assertLess(zoom(), zooms[-1])
        self.keys(Keys.CONTROL, '0')
        self.assertEqual(zoom(), zooms[0])
        # Drawn at any zoom, scrolled, a pixel is the same pixel.
        self.keys(Keys.CONTROL, '=')
        self.keys(Keys.CONTROL, '=')
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(*map(round, on_screen(self.driver, 100, 40))).click()
        actions.perform()
        self.assertEqual(self.ink(self.shown_doodle()), {(100, 40)})


class PixelFontTest(PageTest):
    """The text tool's pixel font: fetched from the page's own files the
    first time it is chosen, remembered with its size."""

    at = EditorTest.at
    drag = EditSessionTest.drag
    ink = EditSessionTest.ink

    def accept_the_pixel_font_fetch(self):
        """What the page asked for since it loaded: the font's table alone,
        from the server or from the page's own offline copy."""
        sent = [json.loads(e['message'])['message'] for e in self.driver.get_log('performance')]
        asked = {entry['params']['request']['url'].rsplit('/', 1)[-1] for entry in sent
                 if entry['method'] == 'Network.requestWillBeSent'}
        asked |= {path.rsplit('/', 1)[-1] for path in self.server.requests[self.loaded_requests:]}
        self.assertEqual(asked, {'pixel-font.bin'})
        self.loaded_requests = len(self.server.requests)

    def test_a_text_in_the_pixel_font_is_its_pixels_and_the_choice_is_kept(self):
        from selenium.webdriver.support.ui import Select, WebDriverWait
        self.click('tool-text')
        Select(self.driver.find_element(By.ID, 'textFont')).select_by_value('pixel')
        Select(self.driver.find_element(By.ID, 'pixelSize')).select_by_value('8')
        self.drag((10, 10))
        self.driver.find_element(By.ID, 'text').send_keys('Lv.99')
        WebDriverWait(self.driver, 10).until(lambda d: self.ink(self.shown_doodle()))
        self.driver.find_element(By.ID, 'text').send_keys(Keys.ENTER)
        ink = self.ink(self.shown_doodle())
        # Crisp 8-pixel glyphs: every pixel ink or paper, none of them smoothed
        # away, within the font's 8 rows.
        self.assertGreater(len(ink), 20)
        self.assertLessEqual(max(y for _, y in ink) - min(y for _, y in ink), 7)
        self.assertEqual(ink, {(x, y) for x, y in ink if x < 10 + 5 * 5})
        self.accept_the_pixel_font_fetch()

        self.open_page()
        self.assertEqual(self.driver.find_element(By.ID, 'textFont').get_attribute('value'), 'pixel')
        self.assertEqual(self.driver.find_element(By.ID, 'pixelSize').get_attribute('value'), '8')
        self.driver.execute_script('localStorage.clear()')


def on_screen(driver, x, y):
    """The middle of doodle pixel (x, y) in the page's CSS pixels, where the doodle is now."""
    return driver.execute_script('''
        const r = document.getElementById('doodle').getBoundingClientRect();
        return [r.left + (arguments[0] + .5) * r.width / 192, r.top + (arguments[1] + .5) * r.height / 64];''', x, y)


class TouchTest(PageTest):
    """A finger on a phone's screen: strokes as with the mouse, two fingers
    zoom."""

    stroke = EditorTest.stroke
    at = EditorTest.at

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def client_point(self, x, y):
        return on_screen(self.driver, x, y)

    def touch(self, kind, *points):
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)]})

    def zoom(self):
        return self.driver.execute_script('return document.getElementById("doodle").getBoundingClientRect().width / 192')

    def test_a_stroke_by_touch_draws_what_the_same_stroke_by_mouse_draws(self):
        points = [(20, 10), (60, 30), (61, 33), (100, 5)]
        self.click('tool-pencil')
        self.touch('touchStart', self.client_point(*points[0]))
        for point in points[1:]:
            self.touch('touchMove', self.client_point(*point))
        self.touch('touchEnd')
        by_touch = self.shown_doodle()
        self.assertNotEqual(by_touch, '0' * 12288)

        self.open_page()
        self.stroke('pencil', *points)
        self.assertEqual(self.shown_doodle(), by_touch)

    def test_two_fingers_zoom_and_draw_nothing(self):
        before = self.zoom()
        (ax, ay), (bx, by) = self.client_point(90, 32), self.client_point(100, 32)
        self.touch('touchStart', (ax, ay))
        self.touch('touchStart', (ax, ay), (bx, by))
        for step in range(1, 6):
            self.touch('touchMove', (ax - 30 * step, ay), (bx + 30 * step, by))
        self.touch('touchEnd')
        self.assertGreater(self.zoom(), before)
        self.assertEqual(self.shown_doodle(), '0' * 12288)


class SmallScreenTest(PageTest):
    """The editor on a phone and a tablet: nothing wider than the screen,
    every target the size of a finger."""

    def test_the_editor_fits_the_width_and_a_finger(self):
        for width, height in ((390, 844), (768, 1024)):
            with self.subTest(width=width):
                self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': True})
                self.open_page()
                self.assertEqual(self.driver.execute_script(
                    'return document.documentElement.scrollWidth - document.documentElement.clientWidth'), 0)
                small = self.driver.execute_script('''
                    return [...document.querySelectorAll(
                        '#editorTools button, #editorTools select, #editorTools input:not([type=checkbox]), #editorTools label')]
                      .filter((e) => e.getClientRects().length > 0)
                      .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
                      .filter(([, r]) => r.width < 44 || r.height < 44 || r.right > innerWidth)
                      .map(([name, r]) => `${name} ${r.width}x${r.height} at ${r.left}`);''')
                self.assertEqual(small, [])
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


class PictureTest(PageTest):

    def test_pictures_convert_as_in_varnel_cli(self):
        png = self.sample_picture('photo.png')
        bmp = self.sample_picture('photo.bmp', size=(97, 51), seed=2)
        gif = self.sample_picture('photo.gif', size=(250, 90), seed=3)
        transparent = self.sample_picture('alpha.png', size=(200, 70), mode='RGBA', seed=4)
        jpeg = self.sample_picture('photo.jpg', size=(400, 150), seed=5)
        cases = [
            (png, {}, []),
            (png, {'low': 200, 'high': 420}, ['--low', 200, '--high', 420]),
            (png, {'zoom': 130, 'drag': (12, 5)}, ['--zoom', 130, '--offset=-12,-5']),
            (png, {'zoom': 40, 'low': 300, 'high': 300}, ['--zoom', 40, '--low', 300, '--high', 300]),
            (png, {'fit': True}, ['--fit']),
            (bmp, {'zoom': 170}, ['--zoom', 170]),
            (bmp, {'fit': True, 'low': 500, 'high': 700}, ['--fit', '--low', 500, '--high', 700]),
            (gif, {'drag': (-20, -7)}, ['--offset=20,7']),
            (transparent, {}, []),
            (jpeg, {'zoom': 90}, ['--zoom', 90]),
            (jpeg, {'fit': True}, ['--fit']),
        ]
        for picture, choices, options in cases:
            with self.subTest(picture=os.path.basename(picture), options=options):
                self.import_picture(picture, **choices)
                self.click('optionsOk')
                self.assertEqual(self.export_bmp(), self.by_cli('convert', picture, *options))

    def test_methods_convert_as_in_varnel_cli(self):
        from selenium.webdriver.support.ui import Select
        picture = self.sample_picture('methods.png', size=(600, 300), seed=10)
        cases = [
            ('floyd-steinberg', {'zoom': 40}, [], ['--zoom', 40]),
            ('ordered', {}, [('contrast', 30), ('invertTone', None)], ['--contrast', 30, '--invert']),
            ('atkinson', {'zoom': 70}, [('gamma', 150), ('areaSampling', None)],
             ['--zoom', 70, '--gamma', 1.5, '--resample', 'nearest']),
            ('blue-noise', {}, [('preview', 'fit')], ['--fit']),
        ]
        for method, choices, controls, options in cases:
            with self.subTest(method=method):
                self.import_picture(picture, **choices)
                Select(self.driver.find_element(By.ID, 'method')).select_by_index(
                    self.driver.execute_script(
                        'return [...document.getElementById("method").options].findIndex('
                        '(o) => o.text.startsWith(arguments[0]))', {
                            'floyd-steinberg': 'Floyd', 'ordered': '有序', 'atkinson': 'Atkinson',
                            'blue-noise': '蓝噪声'}[method]))
                for control, value in controls:
                    if value == 'fit':  # for the method chosen
                        ActionChains(self.driver).double_click(self.driver.find_element(By.ID, control)).perform()
                    elif value is None:
                        self.click(control)
                    else:
                        self.set_range(control, value)
                self.click('optionsOk')
                self.assertEqual(self.export_bmp(), self.by_cli('convert', picture, '--method', method, *options))

    def test_cancel_leaves_the_doodle_and_a_picture_that_is_none_is_refused(self):
        save = self.file('cancel.sav', model.make_save(model.B2W2, 41))
        self.wait_for_doodle_change(self.read_save(save))
        shown = self.shown_doodle()
        self.import_picture(self.sample_picture('cancel.png'), low=600, zoom=150)
        self.click('optionsCancel')
        self.assertEqual(self.shown_doodle(), shown)
        self.import_picture(self.sample_picture('escape.png'), high=100)
        self.driver.find_element(By.ID, 'preview').send_keys(Keys.ESCAPE)
        self.assertEqual(self.shown_doodle(), shown)

        self.click('importFromImage')
        self.choose('pictureFile', self.file('broken.png', b'\x89PNG\r\n\x1a\n' + bytes(100)))
        self.assertEqual(self.message(), '未能打开图片！\n此浏览器未能解码这个 PNG 图片：图片可能已损坏，或者此浏览器不读 PNG 图片。')
        self.assertEqual(self.shown_doodle(), shown)

    def test_options_dialog_texts_and_zoom_label(self):
        self.import_picture(self.sample_picture('label.png'))
        label = self.driver.find_element(By.ID, 'zoomLabel')
        self.assertEqual(label.text, '100%')
        for position, text in ((0, '10.00%'), (50, '31.62%'), (101, '102.33%'), (200, '1000.00%')):
            self.set_range('zoom', position)
            self.assertEqual(label.text, text)
        self.click('zoomReset')
        self.assertEqual(label.text, '100.00%')
        # The thresholds push each other along.
        self.set_range('thresholdLow', 600)
        self.assertEqual(self.driver.find_element(By.ID, 'thresholdHigh').get_attribute('value'), '600')
        self.set_range('thresholdHigh', 100)
        self.assertEqual(self.driver.find_element(By.ID, 'thresholdLow').get_attribute('value'), '100')
        self.click('optionsCancel')


class NoWebGlTest(PageTest):
    """A browser without WebGL reads the picture through a 2D canvas: the same
    doodle for every opaque picture."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            const getContext = OffscreenCanvas.prototype.getContext;
            OffscreenCanvas.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
            };'''})

    def test_an_opaque_picture_converts_as_in_varnel_cli(self):
        picture = self.sample_picture('no-webgl.png', seed=9)
        self.import_picture(picture, zoom=120, low=300)
        self.click('optionsOk')
        self.assertEqual(self.export_bmp(), self.by_cli('convert', picture, '--zoom', 120, '--low', 300))


def catalogue():
    """{(context, Chinese): English} of the programs' catalogue."""
    return {(context.findtext('name'), message.findtext('source')): message.findtext('translation')
            for context in ElementTree.parse(os.path.join(ROOT, 'i18n/varnel_en.ts')).getroot().iter('context')
            for message in context.iter('message')}


# What the page shows, and the window's text for the same thing, by its
# context and its Chinese.
#   where on the page                        context               the window's text
WINDOW_TEXTS = [
    ('#readFromSave',                          'WindowTexts', '从存档导出→'),
    ('#writeToSave',                           'WindowTexts', '←导入至存档'),
    ('#exportToImage',                         'WindowTexts', '导出至图片→'),
    ('#importFromImage',                       'WindowTexts', '←从图片导入'),
    ('label:has(#blackWhite2) span',           'WindowTexts', '黑2/白2'),
    ('label:has(#blackWhite) span',            'WindowTexts', '黑/白'),
    ('#undo',                                  'WindowTexts', '撤销'),
    ('#redo',                                  'WindowTexts', '重做'),
    ('#tool-pencil',                           'WindowTexts', '铅笔'),
    ('#tool-line',                             'WindowTexts', '直线'),
    ('#tool-rectangle',                        'WindowTexts', '矩形'),
    ('#tool-ellipse',                          'WindowTexts', '椭圆'),
    ('#tool-fill',                             'WindowTexts', '填充'),
    ('#command-invert',                        'WindowTexts', '反色'),
    ('#command-flipHorizontal',                'WindowTexts', '水平翻转'),
    ('#command-flipVertical',                  'WindowTexts', '垂直翻转'),
    ('#command-clear',                         'WindowTexts', '清空'),
    ('#options h2',                            'WindowTexts', '图片转换选项'),
    ('#thresholdName',                         'WindowTexts', '亮度阈值'),
    ('#zoomName',                              'WindowTexts', '缩放'),
    ('#zoomReset',                             'WindowTexts', '缩放复位'),
    ('#options .side p',                       'WindowTexts', '拖动左侧图像可移动其位置'),
    ('#moveReset',                             'WindowTexts', '移动复位'),
    ('label:has(#method) span',                'WindowTexts', '转换方法'),
    ('label:has(#areaSampling) span',          'WindowTexts', '区域平均取样'),
    ('label:has(#gamma) span',                 'WindowTexts', '伽马'),
    ('label:has(#contrast) span',              'WindowTexts', '对比度'),
    ('label:has(#invertTone) span',            'WindowTexts', '反相（黑白颠倒）'),
    ('#optionsOk',                             'WindowTexts', '确定'),
    ('#optionsCancel',                         'WindowTexts', '取消'),
    ('#method option:nth-child(1)',            'UserTexts',   '亮度阈值（原有规则）'),
    ('#method option:nth-child(2)',            'UserTexts',   'Floyd–Steinberg 误差扩散'),
    ('#method option:nth-child(3)',            'UserTexts',   'Atkinson 误差扩散'),
    ('#method option:nth-child(4)',            'UserTexts',   '有序抖动（8×8 Bayer）'),
    ('#method option:nth-child(5)',            'UserTexts',   '蓝噪声抖动'),
    ('#method option:nth-child(6)',            'UserTexts',   '最佳效果（较慢）'),
]


class WindowTextsTest(PageTest):
    """Every text the page shares with the window is the window's, word for
    word, in the page's language; and the page's sources type no text."""

    def expected(self, context, chinese):
        return chinese if self.language.startswith('zh') else catalogue()[(f'varnel::{context}', chinese)]

    def test_the_page_shows_the_window_texts(self):
        # A button with an icon shows its name as a tooltip and to assistive technology.
        shown = lambda selector: self.driver.execute_script(
            'const e = document.querySelector(arguments[0]); return e.getAttribute("aria-label") ?? e.textContent',
            selector)
        for selector, context, chinese in WINDOW_TEXTS:
            with self.subTest(selector):
                self.assertEqual(shown(selector), self.expected(context, chinese))
        self.assertEqual(self.driver.execute_script('return document.querySelectorAll("#method option").length'), 6)

    def test_the_messages_are_the_window_and_core_texts(self):
        self.click('writeToSave')
        self.assertEqual(self.message(), self.expected(
            'WindowTexts', '请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。'
            '若选择别的文件或不对应的存档将造成不可挽回的数据损坏！\n请一定提前备份存档！\n按“确定”继续'))
        self.choose('writeSaveFile', self.file('short.sav', bytes(100)))
        self.assertEqual(self.message(), self.expected('UserTexts', '此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。')
                         + self.expected('UserTexts', '存档未被修改。'))
        self.click('importFromImage')
        self.choose('pictureFile', self.file('none.png', bytes(10)))
        self.assertEqual(self.message(), self.expected('UserTexts', '未能打开图片！'))

    def test_the_page_sources_type_no_chinese(self):
        chinese = re.compile('[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]')
        folder = os.path.join(ROOT, 'web/site')
        for name in ['index.html', *(f'js/{js}' for js in os.listdir(os.path.join(folder, 'js')))]:
            with self.subTest(name), open(os.path.join(folder, name), encoding='utf-8') as source:
                self.assertEqual(chinese.findall(source.read()), [])


class EnglishWindowTextsTest(WindowTextsTest):
    language = 'en-US'


class EnglishTest(PageTest):
    language = 'en-US'

    def test_english_texts_and_refusal(self):
        self.assertEqual(self.driver.find_element(By.ID, 'readFromSave').text, 'From save →')
        self.assertEqual(self.driver.execute_script('return document.documentElement.lang'), 'en')
        save = self.file('english.sav', model.make_save(model.B2W2, 51))
        self.click('blackWhite')
        self.click('writeToSave')
        self.assertIn('back up your save', self.message())
        self.choose('writeSaveFile', save)
        text = self.message()
        self.assertIn('belongs to “Black 2/White 2”, not to the selected “Black/White”', text)
        self.assertIn('The save was not changed.', text)


if __name__ == '__main__':
    unittest.main()
