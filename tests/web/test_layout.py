"""The page on phones and tablets, in headless Chromium with touch: no
sideways scrolling on any screen, targets a finger can hit, the preview
pinched and tapped; and every control named and reached by the keyboard.

    VARNEL_SITE=build-web/site VARNEL_CLI=build/cli/varnel-cli python3 -m unittest tests/web/test_layout.py
"""
import os
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
from test_page import PageTest  # noqa: E402

# Widths and heights in CSS pixels: phones in portrait (the narrowest the
# page is made for, and a common one), a tablet, a phone held across.
SCREENS = [(320, 640), (390, 844), (768, 1024), (844, 390)]
SMALLEST_TARGET = 44

# The controls shown whose box is smaller than a finger's target; a box to
# tick or a radio button is hit through its label.
SMALL_TARGETS = '''
    const small = [];
    for (const element of document.querySelectorAll('button, select, input, a[href], [tabindex]')) {
      if (element.tabIndex < 0 || element.getClientRects().length === 0) continue;
      if (element.closest('dialog:not([open])')) continue;
      const target = ['checkbox', 'radio'].includes(element.type) ? element.closest('label') ?? element : element;
      const box = target.getBoundingClientRect();
      if (box.width < arguments[0] - 0.5 || box.height < arguments[0] - 0.5) {
        small.push(`${element.id || element.outerHTML.slice(0, 80)}: ${box.width} x ${box.height}`);
      }
    }
    return small;'''

# How far the page, and the dialog open, reach past the screen's right edge.
OVERFLOW = '''
    const page = document.scrollingElement;
    const dialog = document.querySelector('dialog[open]');
    return [page.scrollWidth - page.clientWidth, dialog ? dialog.scrollWidth - dialog.clientWidth : 0,
            dialog ? Math.max(0, dialog.getBoundingClientRect().right - page.clientWidth) : 0];'''


class TouchScreenTest(PageTest):

    def on_screen(self, width, height):
        """The page opened again on a touch screen of this size."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': True})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        self.browser.open(self.server.url)
        self.driver.get_log('performance')
        self.loaded_requests = len(self.server.requests)

    def assert_fits(self, screen):
        with self.subTest(screen=screen):
            self.assertEqual(self.driver.execute_script(OVERFLOW), [0, 0, 0])
            self.assertEqual(self.driver.execute_script(SMALL_TARGETS, SMALLEST_TARGET), [])

    def touch(self, kind, *points):
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': n} for n, (x, y) in enumerate(points)]})

    def preview_middle(self):
        box = self.driver.execute_script('return document.getElementById("preview").getBoundingClientRect().toJSON()')
        return box['x'] + box['width'] / 2, box['y'] + box['height'] / 2

    def pinch(self, start, end):
        """Two fingers about the preview's middle, start and end CSS pixels apart."""
        x, y = self.preview_middle()
        steps = 5
        self.touch('touchStart', (x - start / 2, y), (x + start / 2, y))
        for step in range(1, steps + 1):
            gap = start + (end - start) * step / steps
            self.touch('touchMove', (x - gap / 2, y), (x + gap / 2, y))
        self.touch('touchEnd')

    def double_tap(self):
        x, y = self.preview_middle()
        for _ in range(2):
            self.touch('touchStart', (x, y))
            self.touch('touchEnd')

    def test_every_screen_and_dialog_fits_the_width_with_targets_for_a_finger(self):
        picture = self.sample_picture('layout.png')
        for width, height in SCREENS:
            self.on_screen(width, height)
            self.assert_fits(f'{width} x {height}')
            # The doodle pixel-exact, as large as the width allows.
            doodle = self.driver.execute_script(
                'return document.getElementById("doodle").getBoundingClientRect().toJSON()')
            self.assertEqual(doodle['width'] % 192, 0)
            self.assertEqual(doodle['height'] * 3, doodle['width'])
            self.assertGreaterEqual(doodle['width'], 192 * (2 if width >= 390 else 1))
            self.assertLessEqual(doodle['x'] + doodle['width'], width)
            # The browser's own file controls are never on show.
            self.assertFalse(any(e.is_displayed() for e in self.driver.find_elements(By.CSS_SELECTOR, 'input[type=file]')))

            self.click('writeToSave')
            self.wait_for_dialog('message')
            self.assert_fits(f'{width} x {height}, a message')
            self.click('messageOk')
            self.import_picture(picture)
            self.assert_fits(f'{width} x {height}, the options')
            preview = self.driver.execute_script(
                'return document.getElementById("preview").getBoundingClientRect().width')
            self.assertEqual(preview % 192, 0)
            self.click('optionsCancel')

    def test_a_pinch_zooms_the_preview_and_a_double_tap_fits(self):
        self.on_screen(390, 844)
        self.import_picture(self.sample_picture('pinch.png', size=(500, 90)))
        # On a touch screen the hint speaks of tapping, not of a mouse or a key.
        hint = [e.text for e in self.driver.find_elements(By.CSS_SELECTOR, '#options .hint') if e.is_displayed()]
        self.assertEqual(hint, ['拖动预览可移动图片，两指张合可缩放；轻点两下预览：整幅图片居中放入。'])
        zoom = lambda: self.driver.find_element(By.ID, 'zoom').get_attribute('value')

        # Three times as far apart: 10^0.48, the zoom's nearest position.
        self.pinch(40, 120)
        self.assertEqual(zoom(), '148')
        self.pinch(120, 40)
        self.assertEqual(zoom(), '100')

        self.double_tap()
        fitted = (zoom(), self.driver.find_element(By.ID, 'zoomLabel').text)
        self.assertNotEqual(fitted[0], '100')
        self.pinch(40, 80)
        self.click('fit')
        self.assertEqual((zoom(), self.driver.find_element(By.ID, 'zoomLabel').text), fitted)
        self.click('optionsCancel')


class KeyboardAndNamesTest(PageTest):

    def unnamed_controls(self):
        """The controls the browser's accessibility tree shows with no name."""
        tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        roles = {'button', 'checkbox', 'radio', 'slider', 'combobox', 'textbox', 'spinbutton', 'img', 'dialog'}
        return [(node['role']['value'], node.get('name', {}).get('value'))
                for node in tree if not node.get('ignored') and node.get('role', {}).get('value') in roles
                and not node.get('name', {}).get('value')]

    def test_every_control_named_on_the_page_and_in_the_options(self):
        self.assertEqual(self.unnamed_controls(), [])
        self.import_picture(self.sample_picture('names.png'))
        self.assertEqual(self.unnamed_controls(), [])
        self.click('optionsCancel')

    def test_the_commands_are_reached_with_tab_and_pressed_with_enter(self):
        body = self.driver.find_element(By.TAG_NAME, 'body')
        reached = []
        for _ in range(12):
            body.send_keys(Keys.TAB) if not reached else self.driver.switch_to.active_element.send_keys(Keys.TAB)
            reached.append(self.driver.switch_to.active_element.get_attribute('id'))
        for command in ('readFromSave', 'writeToSave', 'exportToImage', 'importFromImage', 'doodle'):
            self.assertIn(command, reached)
        # In the order they are shown: the save's commands, then the picture's.
        self.assertLess(reached.index('writeToSave'), reached.index('exportToImage'))

        self.driver.find_element(By.ID, 'writeToSave').send_keys(Keys.ENTER)
        self.wait_for_dialog('message')
        # The message takes the focus, and Enter closes it.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), 'messageOk')
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertFalse(self.driver.execute_script('return document.getElementById("message").open'))

    def test_a_refused_write_is_announced(self):
        self.click('writeToSave')
        self.message()
        self.choose('writeSaveFile', self.file('short.sav', bytes(100)))
        refusal = self.message()
        status = self.driver.find_element(By.ID, 'status')
        self.assertEqual(status.get_attribute('role'), 'status')
        self.assertEqual(status.text, refusal)


if __name__ == '__main__':
    unittest.main()
