#!/usr/bin/env python3
"""Screenshots of every screen of the built page, to be looked at: the page,
a message and the options over a picture, on a phone, a tablet and a
desktop, light and dark, in Chinese and in English.

    python3 tests/web/screenshots.py [SITE] [FOLDER]

SITE defaults to build-web/site, FOLDER to build-web/screenshots; the
pictures are named language-theme-width-screen.png.
"""
import os
import sys
import tempfile
import time

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, SiteServer  # noqa: E402

SCREENS = [(390, 844, True), (768, 1024, True), (1366, 768, False)]


def sample_picture(folder):
    """A photograph's worth of tones: a gradient with a disc."""
    picture = Image.new('RGB', (320, 200))
    pixels = picture.load()
    for y in range(200):
        for x in range(320):
            inside = (x - 200) ** 2 + (y - 90) ** 2 < 60 ** 2
            pixels[x, y] = (40, 40, 60) if inside else (x * 255 // 320, y * 255 // 200, 160)
    path = os.path.join(folder, 'sample.png')
    picture.save(path)
    return path


def shoot(browser, url, picture, folder, prefix, width, height, touch):
    driver = browser.driver
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': touch})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 5})
    browser.open(url)
    name = lambda screen: os.path.join(folder, f'{prefix}-{width}-{screen}.png')
    driver.save_screenshot(name('page'))
    driver.find_element(By.ID, 'writeToSave').click()
    WebDriverWait(driver, 10).until(lambda d: d.execute_script('return document.getElementById("message").open'))
    driver.save_screenshot(name('message'))
    driver.find_element(By.ID, 'messageOk').click()
    driver.find_element(By.ID, 'pictureFile').send_keys(picture)
    WebDriverWait(driver, 10).until(lambda d: d.execute_script('return document.getElementById("options").open'))
    time.sleep(0.2)
    driver.save_screenshot(name('options'))
    driver.find_element(By.ID, 'optionsCancel').click()


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web/site')
    folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else 'build-web/screenshots')
    os.makedirs(folder, exist_ok=True)
    server = SiteServer(site)
    with tempfile.TemporaryDirectory() as work:
        picture = sample_picture(work)
        for language in ('zh-CN', 'en-US'):
            browser = Browser(language)
            try:
                for theme in ('light', 'dark'):
                    browser.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                        'features': [{'name': 'prefers-color-scheme', 'value': theme}]})
                    for width, height, touch in SCREENS:
                        shoot(browser, server.url, picture, folder, f'{language[:2]}-{theme}', width, height, touch)
            finally:
                browser.close()
    server.close()
    print(folder)


if __name__ == '__main__':
    main()
