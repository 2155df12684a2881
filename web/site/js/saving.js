// How a file the page made leaves it: a download under its own name
// everywhere (on Android and iOS into the downloads or Files), and for a
// written save two choices beside it where the browser has them: handing it
// to another app (the emulator, a file manager) through the system's share
// sheet, and writing it into a file the user picks.

export function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // A phone may still be reading the bytes well after the click.
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function saveAsFile(bytes, name) {
  return new File([bytes], name, { type: 'application/octet-stream' });
}

// Whether the system's share sheet takes this save; browsers that share
// files at all still refuse some kinds of file.
export function canShareSave(bytes, name) {
  try {
    return typeof navigator.share === 'function' && navigator.canShare?.({ files: [saveAsFile(bytes, name)] }) === true;
  } catch {
    return false;
  }
}

// Shares the save; resolves to false when it could not be shared, and to
// true when it was or the user closed the share sheet.
export async function shareSave(bytes, name) {
  try {
    await navigator.share({ files: [saveAsFile(bytes, name)] });
    return true;
  } catch (error) {
    return error?.name === 'AbortError';
  }
}

export function canWriteInPlace() {
  return 'showSaveFilePicker' in window;
}

// Writes the save into a file the user picks, the save itself if they like;
// resolves to that file's name, to null when the user cancelled, and throws
// when it could not be written.
export async function writeInPlace(bytes, name) {
  let handle;
  try {
    handle = await window.showSaveFilePicker({ suggestedName: name });
  } catch (error) {
    if (error?.name === 'AbortError') return null;
    throw error;
  }
  const writable = await handle.createWritable();
  await writable.write(bytes);
  await writable.close();
  return handle.name;
}
