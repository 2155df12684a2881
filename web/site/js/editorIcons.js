// The editor's icons: lines on a 24-unit square, drawn in the text's colour,
// by the core's ids of the tools and commands they stand for.
const kPaths = {
  pencil: 'M4 20l1-5L16 4l4 4L9 19z M14 6l4 4',
  eraser: 'M9 20h11 M3 14l9-9 7 7-8 8H9z M8 9l7 7',
  line: 'M5 19L19 5',
  rectangle: 'M4 6h16v12H4z',
  ellipse: 'M3 12a9 6 0 1 0 18 0a9 6 0 1 0-18 0',
  fill: 'M4 11l7-7 8 8-7 7z M4 11h15 M21 16c0 2 0 4-1 4s-1-2 1-4',
  text: 'M5 6V4h14v2 M12 4v16 M9 20h6',
  select: 'M4 7V4h3 M10 4h4 M17 4h3v3 M20 10v4 M20 17v3h-3 M14 20h-4 M7 20H4v-3 M4 14v-4',
  invert: 'M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18 M12 3v18 M12 7h4 M12 11h6 M12 15h5',
  flipHorizontal: 'M12 3v18 M9 6L3 18h6z M15 6l6 12h-6z',
  flipVertical: 'M3 12h18 M6 9l12-6v6z M6 15l12 6v-6z',
  clear: 'M4 4h16v16H4z M8 8l8 8 M16 8l-8 8',
  shiftLeft: 'M20 12H4 M10 6l-6 6 6 6',
  shiftRight: 'M4 12h16 M14 6l6 6-6 6',
  shiftUp: 'M12 20V4 M6 10l6-6 6 6',
  shiftDown: 'M12 4v16 M6 14l6 6 6-6',
  cut: 'M9 7a3 3 0 1 1-6 0a3 3 0 1 1 6 0 M9 17a3 3 0 1 1-6 0a3 3 0 1 1 6 0 M8 9l12 9 M8 15l12-9',
  copy: 'M9 9h11v11H9z M5 15H4V4h11v1',
  paste: 'M6 5h12v16H6z M9 3h6v4H9z',
  delete: 'M4 7h16 M9 7V4h6v3 M6 7l1 13h10l1-13',
  selectAll: 'M4 7V4h3 M10 4h4 M17 4h3v3 M20 10v4 M20 17v3h-3 M14 20h-4 M7 20H4v-3 M4 14v-4 M8 8h8v8H8z',
  deselect: 'M4 7V4h3 M10 4h4 M17 4h3v3 M20 10v4 M20 17v3h-3 M14 20h-4 M7 20H4v-3 M4 14v-4 M8 8l8 8 M16 8l-8 8',
  undo: 'M9 14L4 9l5-5 M4 9h11a5 5 0 0 1 0 10h-3',
  redo: 'M15 14l5-5-5-5 M20 9H9a5 5 0 0 0 0 10h3',
  zoomIn: 'M10 3a7 7 0 1 1 0 14a7 7 0 1 1 0-14 M15 15l6 6 M7 10h6 M10 7v6',
  zoomOut: 'M10 3a7 7 0 1 1 0 14a7 7 0 1 1 0-14 M15 15l6 6 M7 10h6',
  zoomFit: 'M4 9V4h5 M15 4h5v5 M20 15v5h-5 M9 20H4v-5 M8 10h8v4H8z',
  toggleGrid: 'M4 4h16v16H4z M9 4v16 M15 4v16 M4 9h16 M4 15h16',
  toggleReference: 'M3 5h18v14H3z M3 16l5-5 4 4 3-3 6 6 M15 9h.01',
  mirrorLeftRight: 'M12 2v3 M12 8v3 M12 14v3 M12 20v2 M9 7l-6 5 6 5z M15 7l6 5-6 5z',
  mirrorTopBottom: 'M2 12h3 M8 12h3 M14 12h3 M20 12h2 M7 9l5-6 5 6z M7 15l5 6 5-6z',
  placeMirror: 'M12 2v20 M3 12h6 M6 9l-3 3 3 3 M15 12h6 M18 9l3 3-3 3',
  square: 'M7 7h10v10H7z',
  round: 'M12 7a5 5 0 1 0 0 10a5 5 0 1 0 0-10',
  filled: 'M4 6h16v12H4z M4 10l4-4 M4 14l8-8 M4 18l12-12 M8 18l12-12 M12 18l8-8 M16 18l4-4',
  brushSmaller: 'M6 12h12',
  brushLarger: 'M6 12h12 M12 6v12',
  font: 'M4 20L10 4h1l6 16 M6 14h9 M17 20h4',
  move: 'M12 3v18 M3 12h18 M9 6l3-3 3 3 M9 18l3 3 3-3 M6 9l-3 3 3 3 M18 9l3 3-3 3',
};

const kSvg = 'http://www.w3.org/2000/svg';

// The icon named id, an inline picture that assistive technology skips:
// the button it is on carries the name.
export function icon(id) {
  const svg = document.createElementNS(kSvg, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('aria-hidden', 'true');
  svg.classList.add('icon');
  const path = document.createElementNS(kSvg, 'path');
  path.setAttribute('d', kPaths[id] ?? '');
  svg.append(path);
  return svg;
}
