"""The web page's figures beside varnel-cli's for the same work: how soon the
page is usable from a local server, and from its service worker's cache on a
later visit, how large its files are compressed, how long opening a
6000 x 4000 picture and one preview redraw take.

    scripts/build-web.sh && VARNEL_CLI=build/cli/varnel-cli /usr/bin/python3 bench/web/web_bench.py

With --loads, only the files' size and the loads (scripts/test-web.sh prints
them so, without judging them: a busy machine's timings say little).
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
from browser import Browser, SiteServer  # noqa: E402

SITE = os.path.abspath(os.environ.get('VARNEL_SITE', 'build-web/site'))
CLI = os.path.abspath(os.environ.get('VARNEL_CLI', 'build/cli/varnel-cli'))
LOADS = 7
REDRAWS = 200


# Fetched only once the pixel font is chosen: counted apart.
PIXEL_FONT = 'pixel-font.bin'


def site_size(font=False):
    raw = packed = 0
    for folder, _, names in os.walk(SITE):
        for name in names:
            if (name == PIXEL_FONT) != font:
                continue
            with open(os.path.join(folder, name), 'rb') as file:
                data = file.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def big_picture(folder):
    """A 6000 x 4000 photo-like PNG: gradients under noise."""
    path = os.path.join(folder, 'big.png')
    gradient = Image.linear_gradient('L').resize((6000, 4000))
    noise = Image.effect_noise((6000, 4000), 64)
    Image.merge('RGB', (gradient, noise, gradient.transpose(Image.Transpose.FLIP_LEFT_RIGHT))).save(path, compress_level=1)
    return path


def bare_page(folder):
    """A page of one line of text and a module that marks it ready at once: how
    long the browser and the server take for any page, beside which the page's
    own figure is read."""
    site = os.path.join(folder, 'bare')
    os.makedirs(site)
    with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as file:
        file.write('<!DOCTYPE html><meta charset="utf-8"><title>Varnel</title>'
                   '<script type="module" src="ready.js"></script><p>黑2/白2</p>')
    with open(os.path.join(site, 'ready.js'), 'w', encoding='utf-8') as file:
        file.write("performance.mark('varnel-ready'); document.body.dataset.ready = 'true';")
    return site


def page_load_times(browser, url, kept=False):
    """Loads past the browser's cache: every file from the server, as at a
    first visit, or with `kept` from the service worker's cache, as at every
    later one."""
    driver = browser.driver
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': not kept})
    if kept:
        browser.open(url)
        browser.wait_until_kept()
    times = []
    for _ in range(LOADS):
        browser.open(url)
        times.append(driver.execute_script(
            "return performance.getEntriesByName('varnel-ready')[0].startTime"))
    return times


def page_picture_times(browser, picture):
    """Opening the picture through the page's own input, until the options show;
    then the preview's redraw (the core's conversion and the canvas) alone."""
    driver = browser.driver
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
    start = time.perf_counter()
    driver.find_element(By.ID, 'pictureFile').send_keys(picture)
    WebDriverWait(driver, 120).until(lambda d: d.execute_script('return document.getElementById("options").open'))
    opened = time.perf_counter() - start
    redraws = driver.execute_script('''
        const zoom = document.getElementById('zoom');
        const times = [];
        for (let i = 0; i < arguments[0]; ++i) {
          zoom.value = 100 - (i % 2);
          const start = performance.now();
          zoom.dispatchEvent(new Event('input'));
          times.push(performance.now() - start);
        }
        zoom.value = 100;
        zoom.dispatchEvent(new Event('input'));
        return times;''', REDRAWS)
    driver.find_element(By.ID, 'optionsCancel').click()
    return opened, redraws


def cli_times(picture, folder):
    out = os.path.join(folder, 'out.bmp')
    times = []
    for options in ([], ['--fit']):
        start = time.perf_counter()
        subprocess.run([CLI, 'convert', picture, '-o', out, *options], check=True, capture_output=True)
        times.append(time.perf_counter() - start)
    return times


def main():
    loads_only = sys.argv[1:] == ['--loads']
    folder = tempfile.mkdtemp(prefix='varnel-web-bench-')
    bare_server = SiteServer(bare_page(folder))
    browser = Browser('zh-CN')
    try:
        bare_loads = page_load_times(browser, bare_server.url)
    finally:
        browser.close()
        bare_server.close()
    server = SiteServer(SITE)
    try:
        raw, packed = site_size()
        browser = Browser('zh-CN')
        try:
            loads = page_load_times(browser, server.url)
        finally:
            browser.close()
        browser = Browser('zh-CN')
        try:
            kept_loads = page_load_times(browser, server.url, kept=True)
            if not loads_only:
                picture = big_picture(folder)
                browser.open(server.url)
                opened, redraws = page_picture_times(browser, picture)
                convert, fit = cli_times(picture, folder)
        finally:
            browser.close()
    finally:
        server.close()
    print(f'page files: {raw / 1024:.0f} KB, {packed / 1024:.0f} KB compressed (gzip -9 each)  [goal: <= 400 KB]')
    font_raw, font_packed = site_size(font=True)
    print(f'the pixel font, fetched when first chosen: {font_raw / 1024:.0f} KB, {font_packed / 1024:.0f} KB compressed')
    print(f'page usable after: median {statistics.median(loads):.0f} ms, worst {max(loads):.0f} ms '
          f'of {LOADS} uncached loads  [goal: <= 300 ms]; the first, in a browser just started, '
          f'{loads[0]:.0f} ms')
    print(f'page usable from the service worker\'s cache: median {statistics.median(kept_loads):.0f} ms, '
          f'worst {max(kept_loads):.0f} ms of {LOADS} loads  [goal: <= 150 ms]')
    print(f'a bare page of one line, the same way: median {statistics.median(bare_loads):.0f} ms, '
          f'the first {bare_loads[0]:.0f} ms')
    if loads_only:
        return
    print(f'6000 x 4000 PNG: page opens it in {opened * 1000:.0f} ms (decode, pixels into the core, first preview); '
          f'varnel-cli convert takes {convert * 1000:.0f} ms (reads only the pixels it samples where it can), '
          f'convert --fit {fit * 1000:.0f} ms (whole decode)')
    print(f'preview redraw, default rule, 6000 x 4000: median {statistics.median(redraws):.2f} ms, '
          f'95th percentile {sorted(redraws)[int(len(redraws) * 0.95)]:.2f} ms of {REDRAWS}  [goal: <= 2 ms]')


if __name__ == '__main__':
    main()
