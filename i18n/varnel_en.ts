<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>varnel::PageTexts</name>
    <message>
        <source>导出为 PNG</source>
        <translation>Export as PNG</translation>
    </message>
    <message>
        <source>涂鸦</source>
        <translation>Doodle</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>修改后的存档已作为“%1”下载。你打开的存档文件保持原样，可作为备份保留。</source>
        <translation>The changed save was downloaded as “%1”. The save file you opened is unchanged: keep it as your backup.</translation>
    </message>
    <message>
        <source>写回原文件</source>
        <translation>Write back into the file</translation>
    </message>
    <message>
        <source>已写回“%1”。</source>
        <translation>Written back into “%1”.</translation>
    </message>
    <message>
        <source>一切都在本机的浏览器中完成：存档和图片不会离开你的电脑。你打开的文件不会被修改：写入的结果以下载的形式保存，原文件即是备份。</source>
        <translation>Everything happens in your browser, on your machine: no save or picture leaves your computer. The files you open are never changed: what is written comes as a download, and the original is your backup.</translation>
    </message>
    <message>
        <source>也可以把存档或图片拖放到此页面上。</source>
        <translation>You can also drop a save or a picture onto this page.</translation>
    </message>
    <message>
        <source>双击预览或按 F 键：整幅图片居中放入。</source>
        <translation>Double-click the preview or press F to fit the whole picture, centred.</translation>
    </message>
    <message>
        <source>拖动预览可移动图片，两指张合可缩放；轻点两下预览：整幅图片居中放入。</source>
        <translation>Drag the preview to move the picture, pinch it with two fingers to zoom; double-tap it to fit the whole picture, centred.</translation>
    </message>
    <message>
        <source>整幅放入</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>此浏览器未能解码这个 %1 图片：图片可能已损坏，或者此浏览器不读 %1 图片。</source>
        <translation>This browser could not decode this %1 picture: it may be damaged, or this browser may not read %1 pictures.</translation>
    </message>
    <message>
        <source>Varnel 的新版本已就绪。重新载入此页面即可使用；尚未导出或写入存档的涂鸦不会保留。</source>
        <translation>A new version of Varnel is ready. Reload the page to use it; a doodle not yet exported or written into a save will not be kept.</translation>
    </message>
    <message>
        <source>重新载入</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>分享存档</source>
        <translation>Share the save</translation>
    </message>
    <message>
        <source>未能分享“%1”。已下载的存档不受影响。</source>
        <translation>Could not share “%1”. The downloaded save is not affected.</translation>
    </message>
</context>
<context>
    <name>varnel::UserTexts</name>
    <message>
        <source>黑2/白2</source>
        <translation>Black 2/White 2</translation>
    </message>
    <message>
        <source>黑/白</source>
        <translation>Black/White</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>The file or folder does not exist</translation>
    </message>
    <message>
        <source>这是文件夹，不是文件</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>文件或磁盘是只读的</source>
        <translation>The file or the disk is read-only</translation>
    </message>
    <message>
        <source>没有访问此文件或文件夹的权限</source>
        <translation>No permission to access this file or folder</translation>
    </message>
    <message>
        <source>文件正被其它程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>无法建立文件夹，路径上有同名的文件</source>
        <translation>Cannot make the folder: a file of the same name is in the way</translation>
    </message>
    <message>
        <source>未能打开文件</source>
        <translation>Could not open the file</translation>
    </message>
    <message>
        <source>未能创建文件</source>
        <translation>Could not create the file</translation>
    </message>
    <message>
        <source>移动文件读写位置时出错</source>
        <translation>Error while moving the position in the file</translation>
    </message>
    <message>
        <source>读取文件时出错</source>
        <translation>Error while reading the file</translation>
    </message>
    <message>
        <source>写入文件时出错</source>
        <translation>Error while writing the file</translation>
    </message>
    <message>
        <source>磁盘空间不足（或超出了磁盘配额、文件大小上限），无法写完文件</source>
        <translation>Not enough disk space (or over the disk quota or the file size limit) to finish writing the file</translation>
    </message>
    <message>
        <source>文件意外结束（可能正被其它程序改动）</source>
        <translation>The file ended unexpectedly (another program may be changing it)</translation>
    </message>
    <message>
        <source>获取文件信息时出错</source>
        <translation>Error while asking for information about the file</translation>
    </message>
    <message>
        <source>无法用新写好的文件替换原文件</source>
        <translation>Could not replace the original file with the newly written one</translation>
    </message>
    <message>
        <source>无法用新写好的文件替换原文件，也没能把原文件移回原处；原文件现在是这个隐藏的文件</source>
        <translation>Could not replace the original file with the newly written one, nor move the original back; the original is now this hidden file</translation>
    </message>
    <message>
        <source>新文件已写好，但无法删除替换时留下的这个隐藏文件（原文件的旧内容）</source>
        <translation>The new file is in place, but this hidden file left by the replacement (the old content of the original) could not be removed</translation>
    </message>
    <message>
        <source>访问文件时出错</source>
        <translation>Error while accessing the file</translation>
    </message>
    <message>
        <source>未能打开文件！此文件可能正在被其它程序使用！</source>
        <translation>Could not open the file! Another program may be using it!</translation>
    </message>
    <message>
        <source>未能打开图片！</source>
        <translation>Could not open the picture!</translation>
    </message>
    <message>
        <source>已成功导入！</source>
        <translation>Written into the save!</translation>
    </message>
    <message>
        <source>成功导出图片！</source>
        <translation>Picture exported!</translation>
    </message>
    <message>
        <source>导出图片失败！</source>
        <translation>Exporting the picture failed!</translation>
    </message>
    <message>
        <source>未能备份存档，存档未被修改。</source>
        <translation>Could not back up the save; the save was not changed.</translation>
    </message>
    <message>
        <source>写入前的存档已备份至：</source>
        <translation>The save as it was before writing is backed up at:</translation>
    </message>
    <message>
        <source>存档可能只写入了一部分。</source>
        <translation>The save may be only partly written. </translation>
    </message>
    <message>
        <source>正在打开文件…</source>
        <translation>Opening the file…</translation>
    </message>
    <message>
        <source>正在打开图片…</source>
        <translation>Opening the picture…</translation>
    </message>
    <message>
        <source>正在读取存档…</source>
        <translation>Reading the save…</translation>
    </message>
    <message>
        <source>正在写入存档…</source>
        <translation>Writing the save…</translation>
    </message>
    <message>
        <source>正在导出图片…</source>
        <translation>Exporting the picture…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。</source>
        <translation>This file is not a valid Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White or Black 2/White 2 save (it may be damaged or of another format). </translation>
    </message>
    <message>
        <source>此存档属于“%1”，与所选的“%2”不符。</source>
        <translation>This save belongs to “%1”, not to the selected “%2”. </translation>
    </message>
    <message>
        <source>存档未被修改。</source>
        <translation>The save was not changed.</translation>
    </message>
    <message>
        <source>游戏：%1</source>
        <translation>Game: %1</translation>
    </message>
    <message>
        <source>此文件不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的存档，显示的涂鸦可能只是杂乱的数据。</source>
        <translation>This file is not a save of Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White or Black 2/White 2: the doodle shown may be mere noise.</translation>
    </message>
    <message>
        <source>钻石/珍珠</source>
        <translation>Diamond/Pearl</translation>
    </message>
    <message>
        <source>白金</source>
        <translation>Platinum</translation>
    </message>
    <message>
        <source>心金/魂银</source>
        <translation>HeartGold/SoulSilver</translation>
    </message>
    <message>
        <source>请在窗口左侧选择对应的游戏后再试。</source>
        <translation>Select its game on the left of the window and try again. </translation>
    </message>
    <message>
        <source>此文件的校验表对两对游戏都成立，无法判断它属于哪一对。</source>
        <translation>The checksum table of this file holds for both game pairs, so it cannot tell which one it belongs to. </translation>
    </message>
    <message>
        <source>%1：
%2</source>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <source>
（系统错误 %1：%2）</source>
        <translation>
(system error %1: %2)</translation>
    </message>
    <message>
        <source>此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。</source>
        <translation>Both copies of the data in this save are damaged and there is no whole one to keep, so nothing is written. </translation>
    </message>
    <message>
        <source>第 %1 份数据在写入前已损坏</source>
        <translation>Copy %1 of the data was already damaged before the write</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>校验表校验和错误</source>
        <translation>the checksum of the checksum table is wrong</translation>
    </message>
    <message>
        <source>数据块校验和错误：%1</source>
        <translation>data blocks with a wrong checksum: %1</translation>
    </message>
    <message>
        <source>校验表中与数据块不符的条目：%1</source>
        <translation>checksum table entries that disagree with their block: %1</translation>
    </message>
    <message>
        <source>块 %1（%2）</source>
        <translation>block %1 (%2)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>图片太大：打开它所需的内存超过 %1 MB。</source>
        <translation>The picture is too large: opening it needs more than %1 MB of memory.</translation>
    </message>
    <message>
        <source>图片无法读取，或打开它所需的内存超过 %1 MB。</source>
        <translation>The picture cannot be read, or opening it needs more than %1 MB of memory.</translation>
    </message>
    <message>
        <source>解码器报告：%1</source>
        <translation>The decoder reported: %1</translation>
    </message>
    <message>
        <source>内存不足，无法写出这段文字。</source>
        <translation>Not enough memory to write this text.</translation>
    </message>
    <message>
        <source>亮度阈值（原有规则）</source>
        <translation>Thresholds (original rule)</translation>
    </message>
    <message>
        <source>Floyd–Steinberg 误差扩散</source>
        <translation>Floyd–Steinberg diffusion</translation>
    </message>
    <message>
        <source>Atkinson 误差扩散</source>
        <translation>Atkinson diffusion</translation>
    </message>
    <message>
        <source>有序抖动（8×8 Bayer）</source>
        <translation>Ordered dither (8×8 Bayer)</translation>
    </message>
    <message>
        <source>实色</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>7/8 色调</source>
        <translation>7/8 tone</translation>
    </message>
    <message>
        <source>3/4 色调</source>
        <translation>3/4 tone</translation>
    </message>
    <message>
        <source>1/2 色调</source>
        <translation>1/2 tone</translation>
    </message>
    <message>
        <source>1/4 色调</source>
        <translation>1/4 tone</translation>
    </message>
    <message>
        <source>1/8 色调</source>
        <translation>1/8 tone</translation>
    </message>
    <message>
        <source>棋盘格</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>横线</source>
        <translation>Horizontal lines</translation>
    </message>
    <message>
        <source>竖线</source>
        <translation>Vertical lines</translation>
    </message>
    <message>
        <source>蓝噪声抖动</source>
        <translation>Blue-noise dither</translation>
    </message>
    <message>
        <source>最佳效果（较慢）</source>
        <translation>Best result (slower)</translation>
    </message>
</context>
<context>
    <name>varnel::WindowTexts</name>
    <message>
        <source>从存档导出→</source>
        <translation>From save →</translation>
    </message>
    <message>
        <source>←导入至存档</source>
        <translation>← To save</translation>
    </message>
    <message>
        <source>导出至图片→</source>
        <translation>To picture →</translation>
    </message>
    <message>
        <source>←从图片导入</source>
        <translation>← From picture</translation>
    </message>
    <message>
        <source>黑2/白2</source>
        <translation>B2/W2</translation>
    </message>
    <message>
        <source>黑/白</source>
        <translation>B/W</translation>
    </message>
    <message>
        <source>警示</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：
备份存档！
如果你已经备份完毕，请按确定</source>
        <translation>This program may have faults, so before you use it, be sure to:
back up your save!
If you have made your backup, press OK</translation>
    </message>
    <message>
        <source>请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。若选择别的文件或不对应的存档将造成不可挽回的数据损坏！
请一定提前备份存档！
按“确定”继续</source>
        <translation>Be sure to choose a save file of Pokémon Black/White/Black 2/White 2, and make sure that its game is selected on the left of the window. Choosing another file or a save of the other game will damage data beyond repair!
Be sure to back up your save first!
Press “OK” to go on</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>图片转换选项</source>
        <translation>Picture conversion options</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>亮度阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>缩放复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>拖动左侧图像可移动其位置</source>
        <translation>Drag the picture to move it</translation>
    </message>
    <message>
        <source>移动复位</source>
        <translation>Reset offset</translation>
    </message>
    <message>
        <source>转换方法</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>区域平均取样</source>
        <translation>Area averaging</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>反相（黑白颠倒）</source>
        <translation>Invert black and white</translation>
    </message>
    <message>
        <source>编辑涂鸦…</source>
        <translation>Edit doodle…</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>编辑涂鸦</source>
        <translation>Edit doodle</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Flip ↔</translation>
    </message>
    <message>
        <source>垂直翻转</source>
        <translation>Flip ↕</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source> 像素</source>
        <translation> px</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>像素字体</source>
        <translation>Pixel font</translation>
    </message>
    <message>
        <source>在涂鸦上单击，再输入文字</source>
        <translation>Click on the doodle, then type</translation>
    </message>
    <message>
        <source>实际大小</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>位置：%1, %2</source>
        <translation>Position: %1, %2</translation>
    </message>
    <message>
        <source>缩放：%1×</source>
        <translation>Zoom: %1×</translation>
    </message>
    <message>
        <source>放弃对涂鸦的修改？</source>
        <translation>Discard the changes to the doodle?</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>继续编辑</source>
        <translation>Keep editing</translation>
    </message>
    <message>
        <source>放弃对涂鸦的修改并退出？</source>
        <translation>Discard the changes to the doodle and quit?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>TIFF 与 WebP 图像</source>
        <translation>TIFF and WebP pictures</translation>
    </message>
    <message>
        <source>从存档文件读出涂鸦，显示在窗口中</source>
        <translation>Read the doodle out of a save file and show it here</translation>
    </message>
    <message>
        <source>把显示的涂鸦写入存档文件（先在左侧选好游戏）</source>
        <translation>Write the doodle shown into a save file (choose its game on the left first)</translation>
    </message>
    <message>
        <source>把涂鸦存为 BMP 或 PNG 图片</source>
        <translation>Save the doodle as a BMP or PNG picture</translation>
    </message>
    <message>
        <source>把一张图片转换为涂鸦</source>
        <translation>Turn a picture into the doodle</translation>
    </message>
    <message>
        <source>双击编辑涂鸦 (Ctrl+E)</source>
        <translation>Double-click to edit the doodle (Ctrl+E)</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>交换颜色</source>
        <translation>Swap colours</translation>
    </message>
    <message>
        <source>笔刷变小</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>笔刷变大</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>左键画前面的颜色，右键画后面的颜色。单击或按 X 交换</source>
        <translation>The left button draws the front colour, the right button the back one. Click or press X to swap</translation>
    </message>
    <message>
        <source>笔刷</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>笔刷大小（[ 变小，] 变大）</source>
        <translation>Brush size ([ smaller, ] larger)</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>图案</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>实心</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>左右对称</source>
        <translation>Mirror left–right</translation>
    </message>
    <message>
        <source>上下对称</source>
        <translation>Mirror top–bottom</translation>
    </message>
    <message>
        <source>同时画出以竖直对称轴为轴的镜像（对称轴起初在正中）</source>
        <translation>Also draw the mirror image about the vertical mirror line (in the middle until placed)</translation>
    </message>
    <message>
        <source>同时画出以水平对称轴为轴的镜像（对称轴起初在正中）</source>
        <translation>Also draw the mirror image about the horizontal mirror line (in the middle until placed)</translation>
    </message>
    <message>
        <source>放置对称轴</source>
        <translation>Place mirror line</translation>
    </message>
    <message>
        <source>按下后，在涂鸦上拖动即可放置对称轴，右键单击则放回正中</source>
        <translation>While this is down, dragging on the doodle places the mirror line; a right-click puts it back in the middle</translation>
    </message>
    <message>
        <source>描图…</source>
        <translation>Trace…</translation>
    </message>
    <message>
        <source>打开一张图片，淡淡地垫在涂鸦下面，照着描画</source>
        <translation>Open a picture to lie faintly under the doodle and trace over it</translation>
    </message>
    <message>
        <source>显示描图</source>
        <translation>Show tracing picture</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>移动图片</source>
        <translation>Move picture</translation>
    </message>
    <message>
        <source>按下后，在涂鸦上拖动即可移动图片</source>
        <translation>While this is down, dragging on the doodle moves the picture</translation>
    </message>
    <message>
        <source>移除描图</source>
        <translation>Remove picture</translation>
    </message>
</context>
<context>
    <name>varnel::cli::CliTexts</name>
    <message>
        <source>用法：%1 命令 [参数]</source>
        <translation>Usage: %1 COMMAND [ARGUMENTS]</translation>
    </message>
    <message>
        <source>在钻石/珍珠、白金、心金/魂银、黑/白、黑2/白2 的存档、涂鸦与图片之间转换，与 Varnel 窗口的做法相同。</source>
        <translation>Moves the doodle between Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White and Black 2/White 2 saves, doodles and pictures, as the Varnel window does.</translation>
    </message>
    <message>
        <source>命令：</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>各命令的参数见“%1 命令 --help”；“%1 --version”显示版本。</source>
        <translation>See “%1 COMMAND --help” for a command&apos;s arguments; “%1 --version” shows the version.</translation>
    </message>
    <message>
        <source>把存档中的涂鸦存为 BMP 图片</source>
        <translation>store the doodle of a save as a BMP picture</translation>
    </message>
    <message>
        <source>把图片转换为涂鸦，存为 BMP 图片</source>
        <translation>convert a picture into a doodle, stored as a BMP picture</translation>
    </message>
    <message>
        <source>把涂鸦写入存档，并修复其校验和</source>
        <translation>write a doodle into a save and repair its checksums</translation>
    </message>
    <message>
        <source>判断存档属于哪种游戏，并检查其校验和</source>
        <translation>tell which game a save belongs to and check its checksums</translation>
    </message>
    <message>
        <source>退出状态：
  0  完成
  1  被拒绝或失败，未写入任何文件（原因与文件见标准错误输出）
  2  命令行有误
  3  写入存档中途失败：存档可能只写入了一部分，写入前的备份见标准错误输出</source>
        <translation>Exit status:
  0  done
  1  refused or failed, no file written (the reason and the file are on standard error)
  2  a wrong command line
  3  writing into the save failed part-way: the save may be partly written; the backup made before is on standard error</translation>
    </message>
    <message>
        <source>缺少命令。</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>未知的命令：“%1”。</source>
        <translation>Unknown command: “%1”.</translation>
    </message>
    <message>
        <source>用“%1 %2 --help”查看用法。</source>
        <translation>See “%1 %2 --help” for its usage.</translation>
    </message>
    <message>
        <source>用法：%1 %2</source>
        <translation>Usage: %1 %2</translation>
    </message>
    <message>
        <source>显示此帮助。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>缺少参数：%1。</source>
        <translation>Missing argument: %1.</translation>
    </message>
    <message>
        <source>多余的参数：“%1”。</source>
        <translation>Extra argument: “%1”.</translation>
    </message>
    <message>
        <source>缺少选项 --%1。</source>
        <translation>Missing option --%1.</translation>
    </message>
    <message>
        <source>--%1 的文件名为空。</source>
        <translation>The file name of --%1 is empty.</translation>
    </message>
    <message>
        <source>选项 %1 只能给出一次。</source>
        <translation>The option %1 can be given only once.</translation>
    </message>
    <message>
        <source>Varnel 只能写 BMP 与 PNG 图片，不能写 %1 文件：请给输出的文件取以 .bmp 或 .png 结尾的名字。</source>
        <translation>Varnel writes only BMP and PNG pictures, not %1 files: give the output a name ending in .bmp or .png.</translation>
    </message>
    <message>
        <source>要读取的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to read (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要写入的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to write into (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要检查的存档文件（*.sav、*.dsv）。</source>
        <translation>The save file to check (*.sav, *.dsv).</translation>
    </message>
    <message>
        <source>要转换的图片文件。</source>
        <translation>The picture file to convert.</translation>
    </message>
    <message>
        <source>转换选项</source>
        <translation>conversion options</translation>
    </message>
    <message>
        <source>图片转换选项中缩放滑块的位置，%1–%2，默认 %3（100%）：每 100 格放大 10 倍。</source>
        <translation>The position of the zoom slider of the picture conversion options, %1–%2, default %3 (100%): every 100 steps enlarge 10 times.</translation>
    </message>
    <message>
        <source>缩放倍数，正的小数，1 为 100%；不能与 --zoom 同用。</source>
        <translation>The scale, a positive decimal number, 1 being 100%; not together with --zoom.</translation>
    </message>
    <message>
        <source>图片的位置偏移，单位为涂鸦的像素，可为负：正值把图片向左、向上移。默认 0,0。</source>
        <translation>The offset of the picture in doodle pixels, may be negative: positive values move the picture left and up. Default 0,0.</translation>
    </message>
    <message>
        <source>缩放并移动图片，使整幅图片居中显示在涂鸦中，与在图片转换选项中双击预览相同；不能与 --zoom、--scale 或 --offset 同用。</source>
        <translation>Zooms and moves the picture so that the whole picture shows centred in the doodle, as a double-click on the preview of the picture conversion options does; not together with --zoom, --scale or --offset.</translation>
    </message>
    <message>
        <source>--%1 须为 %2 到 %3 的整数，而不是“%4”。</source>
        <translation>--%1 must be a whole number from %2 to %3, not “%4”.</translation>
    </message>
    <message>
        <source>--fit 不能与 --zoom、--scale 或 --offset 同用。</source>
        <translation>--fit cannot be used together with --zoom, --scale or --offset.</translation>
    </message>
    <message>
        <source>亮度阈值下限 %1 大于上限 %2。</source>
        <translation>The lower brightness threshold %1 is above the upper one, %2.</translation>
    </message>
    <message>
        <source>--zoom 与 --scale 只能用其一。</source>
        <translation>Only one of --zoom and --scale can be used.</translation>
    </message>
    <message>
        <source>--scale 须为正的小数，而不是“%1”。</source>
        <translation>--scale must be a positive decimal number, not “%1”.</translation>
    </message>
    <message>
        <source>--offset 须为两个以逗号隔开的整数 X,Y，而不是“%1”。</source>
        <translation>--offset must be two whole numbers X,Y separated by a comma, not “%1”.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>存档属于哪种游戏：%1，或 %2（默认）：由存档本身判断。</source>
        <translation>The game the save belongs to: %1, or %2 (the default): told by the save itself.</translation>
    </message>
    <message>
        <source>--game 须为 %1 或 %2，而不是“%3”。</source>
        <translation>--game must be %1 or %2, not “%3”.</translation>
    </message>
    <message>
        <source>把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。钻石/珍珠、白金、心金/魂银的存档取游戏载入的那份数据中的涂鸦。不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的有效存档时不作任何改动，以状态 1 结束。</source>
        <translation>Stores the doodle of a save as a BMP picture, the very file that “From save →” followed by “To picture →” gives in the window. From a Diamond/Pearl, Platinum or HeartGold/SoulSilver save, the doodle of the copy the game loads. A file that is no valid Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White or Black 2/White 2 save changes nothing and ends with status 1.</translation>
    </message>
    <message>
        <source>不是有效的存档也照样读取：如窗口一样，取文件中涂鸦所在位置的字节。</source>
        <translation>Reads a file that is no valid save all the same: as the window does, the bytes where a save keeps its doodle.</translation>
    </message>
    <message>
        <source>若仍要读取，请加 --force。</source>
        <translation>To read it all the same, add --force.</translation>
    </message>
    <message>
        <source>把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。写入前先检查存档，不是所选游戏的存档时不作任何改动；再把存档原样备份到 %1，备份不成时也不作任何改动。写入中途失败时以状态 3 结束：存档可能只写入了一部分。</source>
        <translation>Writes a doodle into both copies of the data in a save and repairs their checksums, as “← To save” does in the window. The save is checked first, and a file that is not a save of the game pair changes nothing; then the save is backed up as it is into %1, and nothing changes when no backup can be made. A failure part-way through writing ends with status 3: the save may be partly written.</translation>
    </message>
    <message>
        <source>涂鸦图片，%1 像素：亮度 R+G+B 低于 %2 的像素为黑色，其余为白色。</source>
        <translation>A doodle picture of %1 pixels: a pixel whose brightness R+G+B is below %2 is black, any other white.</translation>
    </message>
    <message>
        <source>要转换为涂鸦的图片，与 convert 命令相同。</source>
        <translation>A picture to convert into the doodle, as the convert command does.</translation>
    </message>
    <message>
        <source>写入前不备份存档。</source>
        <translation>Writes without backing up the save first.</translation>
    </message>
    <message>
        <source>须给出 --doodle 或 --picture 之一。</source>
        <translation>Give one of --doodle and --picture.</translation>
    </message>
    <message>
        <source>转换选项只能与 --picture 同用。</source>
        <translation>Conversion options can only be used with --picture.</translation>
    </message>
    <message>
        <source>请改用 --game %1 后再试。</source>
        <translation>Use --game %1 instead and try again. </translation>
    </message>
    <message>
        <source>请用 --game 指定后再试。</source>
        <translation>Choose one with --game and try again. </translation>
    </message>
    <message>
        <source>%1：两份数据的末尾都没有此游戏的标记</source>
        <translation>%1: neither copy of the data ends with this game&apos;s mark</translation>
    </message>
    <message>
        <source>  完好，校验和正确；游戏载入的是这一份</source>
        <translation>  whole, its checksum right; the game loads this one</translation>
    </message>
    <message>
        <source>  完好，校验和正确；是上一次保存时的旧数据</source>
        <translation>  whole, its checksum right; the game as it was one save earlier</translation>
    </message>
    <message>
        <source>  已损坏：校验和错误或末尾的标记不符</source>
        <translation>  damaged: its checksum or the mark at its end is wrong</translation>
    </message>
    <message>
        <source>  空白：已擦除或从未写入</source>
        <translation>  blank: erased, or never written</translation>
    </message>
    <message>
        <source>涂鸦图片须为 %1 像素，而此图片为 %2 像素。</source>
        <translation>A doodle picture must be %1 pixels, but this picture is %2 pixels.</translation>
    </message>
    <message>
        <source>输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。</source>
        <translation>The output file is the input file (or a link to it): writing would destroy the input. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1：文件只有 %2 字节，而存档至少有 %3 字节</source>
        <translation>%1: the file has only %2 bytes, but a save has at least %3 bytes</translation>
    </message>
    <message>
        <source>判断存档属于哪种游戏，并检查其两份数据的校验表和每个数据块的校验和；钻石/珍珠、白金、心金/魂银的存档则检查每份数据是否完好，并指出游戏载入的是哪一份。有校验和错误，或不是有效存档时，以状态 1 结束。</source>
        <translation>Tells which game a save belongs to, and checks the checksum table and the checksum of every data block in both copies of its data; of a Diamond/Pearl, Platinum or HeartGold/SoulSilver save, whether each copy is whole, and which one the game loads. A checksum error, or a file that is no valid save, ends with status 1.</translation>
    </message>
    <message>
        <source>第 %1 份数据（%2 起）：</source>
        <translation>Copy %1 of the data (from %2):</translation>
    </message>
    <message>
        <source>  校验表：正确</source>
        <translation>  checksum table: holds</translation>
    </message>
    <message>
        <source>  校验表：错误</source>
        <translation>  checksum table: wrong</translation>
    </message>
    <message>
        <source>  数据块：%1 块的校验和全部正确</source>
        <translation>  data blocks: the checksums of all %1 blocks hold</translation>
    </message>
    <message>
        <source>  数据块校验和错误：%1</source>
        <translation>  data blocks with a wrong checksum: %1</translation>
    </message>
    <message>
        <source>  校验表中与数据块不符的条目：%1</source>
        <translation>  checksum table entries that disagree with their block: %1</translation>
    </message>
    <message>
        <source>存档中有校验和错误。</source>
        <translation>The save has checksum errors.</translation>
    </message>
    <message>
        <source>所有校验和都正确。</source>
        <translation>All checksums hold.</translation>
    </message>
    <message>
        <source>在涂鸦上画线、矩形、填充、写字等，存为图片</source>
        <translation>draw lines, rectangles, fills, text and more on a doodle, stored as a picture</translation>
    </message>
    <message>
        <source>输出的图片，192 × 64：BMP（24 位），文件名以 .png 结尾时为 PNG（1 位黑白）；已有的文件在新文件写完后才被替换。</source>
        <translation>The picture to write, 192 × 64: BMP (24 bits), or PNG (1-bit black and white) for a file name ending in .png; a file already there is replaced only once the new one is complete.</translation>
    </message>
    <message>
        <source>亮度阈值下限，0–%1，默认 %2：亮度 R+G+B 低于它的像素为黑色。其余方法以它为黑点，默认 %3。</source>
        <translation>The lower brightness threshold, 0–%1, default %2: a pixel whose brightness R+G+B is below it becomes black. The other methods take it as their black point, default %3.</translation>
    </message>
    <message>
        <source>亮度阈值上限，0–%1，默认 %2，不小于下限：亮度不低于它的像素为白色，两阈值之间为棋盘格。其余方法以它为白点，默认 %3。</source>
        <translation>The upper brightness threshold, 0–%1, default %2, not below the lower one: a pixel whose brightness is not below it becomes white; between the two thresholds, a checkerboard. The other methods take it as their white point, default %3.</translation>
    </message>
    <message>
        <source>转换方法（--method）：</source>
        <translation>Conversion methods (--method):</translation>
    </message>
    <message>
        <source>两个亮度阈值与其间的棋盘格，窗口的原有规则（默认）</source>
        <translation>two brightness thresholds with a checkerboard between them, the window&apos;s original rule (default)</translation>
    </message>
    <message>
        <source>Floyd–Steinberg 误差扩散，蛇形扫描</source>
        <translation>Floyd–Steinberg error diffusion, serpentine scan</translation>
    </message>
    <message>
        <source>Atkinson 误差扩散</source>
        <translation>Atkinson error diffusion</translation>
    </message>
    <message>
        <source>8 × 8 Bayer 有序抖动</source>
        <translation>8 × 8 Bayer ordered dither</translation>
    </message>
    <message>
        <source>蓝噪声抖动</source>
        <translation>blue-noise dither</translation>
    </message>
    <message>
        <source>最像原图的方法，较慢</source>
        <translation>whichever method comes closest to the picture; slower</translation>
    </message>
    <message>
        <source>转换方法，见上文，默认 thresholds。除 thresholds 外，两个亮度阈值为黑点与白点：不高于下限为黑色，不低于上限为白色，其间按亮度比例混合黑白。</source>
        <translation>The conversion method, see above; default thresholds. For every method but thresholds, the two brightness thresholds are the black and white points: at or below the lower one is black, at or above the upper one white, and between them black and white mix in proportion to the brightness.</translation>
    </message>
    <message>
        <source>涂鸦像素如何取图片的亮度：area 取它覆盖的图片区域的平均（图片缩小时），nearest 只取一个像素。默认 thresholds 用 nearest，其余方法用 area。</source>
        <translation>How a doodle pixel takes the picture&apos;s brightness: area averages the part of the picture it covers (when the picture is reduced), nearest takes a single pixel. By default thresholds uses nearest and the other methods area.</translation>
    </message>
    <message>
        <source>伽马，%1–%2，默认 1：大于 1 使中间调变亮。</source>
        <translation>Gamma, %1–%2, default 1: above 1 brightens the midtones.</translation>
    </message>
    <message>
        <source>对比度，%1–%2，默认 0：正值加强，负值减弱。</source>
        <translation>Contrast, %1–%2, default 0: positive values raise it, negative values lower it.</translation>
    </message>
    <message>
        <source>反相：先把图片的明暗颠倒再转换。</source>
        <translation>Invert: swaps the picture&apos;s light and dark before converting it.</translation>
    </message>
    <message>
        <source>--%1 须为 %2 到 %3 的小数，而不是“%4”。</source>
        <translation>--%1 must be a decimal number from %2 to %3, not “%4”.</translation>
    </message>
    <message>
        <source>--method 须为 %1 之一，而不是“%2”。</source>
        <translation>--method must be one of %1, not “%2”.</translation>
    </message>
    <message>
        <source>--resample 须为 area 或 nearest，而不是“%1”。</source>
        <translation>--resample must be area or nearest, not “%1”.</translation>
    </message>
    <message>
        <source>把图片（BMP、PNG、GIF、JPEG、TIFF、WebP）转换为涂鸦并存为 BMP 图片，与窗口中以同样的选项“←从图片导入”后“导出至图片→”所得的文件相同。</source>
        <translation>Converts a picture (BMP, PNG, GIF, JPEG, TIFF, WebP) into a doodle and stores it as a BMP picture, the very file that “← From picture” with the same options followed by “To picture →” gives in the window.</translation>
    </message>
    <message>
        <source>%1：两份数据的校验表校验和都不符</source>
        <translation>%1: the checksum of the checksum table is wrong in both copies of the data</translation>
    </message>
    <message>
        <source>draw SOURCE -o OUT.bmp [操作]…</source>
        <translation>draw SOURCE -o OUT.bmp [OPERATION]…</translation>
    </message>
    <message>
        <source>读取存档（如 read）或涂鸦图片（%1 像素）中的涂鸦，依次执行所给的操作，再存为图片。坐标以涂鸦左上角为 0,0，x 向右为 0 到 %2，y 向下为 0 到 %3；落在涂鸦之外的部分不画。--color 之后的操作用它所给的颜色，起初为黑色。</source>
        <translation>Reads the doodle of a save (as read does) or of a doodle picture (%1 pixels), carries out the operations given, in order, and stores the result as a picture. Coordinates start at 0,0 in the doodle&apos;s top left corner, x from 0 to %2 rightwards, y from 0 to %3 downwards; whatever falls outside the doodle is not drawn. The operations after --color use the colour it gives; black until then.</translation>
    </message>
    <message>
        <source>存档文件（*.sav、*.dsv）或涂鸦图片。</source>
        <translation>A save file (*.sav, *.dsv) or a doodle picture.</translation>
    </message>
    <message>
        <source>画直线，从 X0,Y0 到 X1,Y1。</source>
        <translation>Draws a line from X0,Y0 to X1,Y1.</translation>
    </message>
    <message>
        <source>画矩形的边框，两角为 X0,Y0 与 X1,Y1（两角都画）。</source>
        <translation>Draws the outline of a rectangle with corners X0,Y0 and X1,Y1 (both corners drawn).</translation>
    </message>
    <message>
        <source>画填满的矩形，两角同 --rect。</source>
        <translation>Draws a filled rectangle, with corners as for --rect.</translation>
    </message>
    <message>
        <source>填充：X,Y 处的像素与上下左右相连、颜色相同的整片区域都换成当前颜色。</source>
        <translation>Fills: the pixel at X,Y and the whole area of its colour joined to it up, down, left and right take the current colour.</translation>
    </message>
    <message>
        <source>整幅涂鸦反色。</source>
        <translation>Inverts the whole doodle.</translation>
    </message>
    <message>
        <source>整幅涂鸦水平翻转。</source>
        <translation>Flips the whole doodle horizontally.</translation>
    </message>
    <message>
        <source>整幅涂鸦垂直翻转。</source>
        <translation>Flips the whole doodle vertically.</translation>
    </message>
    <message>
        <source>整幅涂鸦平移 DX,DY 个像素（正值向右、向下），移出一边的像素从另一边回来。</source>
        <translation>Shifts the whole doodle by DX,DY pixels (positive values right and down); pixels moved off one side come back on the other.</translation>
    </message>
    <message>
        <source>写一行文字，不经平滑，每个像素非黑即白。其后须有 --at，可有 --font、--size、--bold，只对这段文字有效。</source>
        <translation>Writes a line of text, not smoothed: every pixel black or white. It must be followed by --at, and may be followed by --font, --size and --bold, which apply to this text alone.</translation>
    </message>
    <message>
        <source>文字的位置：文字行左上角的像素。</source>
        <translation>Where the text goes: the top left pixel of its line.</translation>
    </message>
    <message>
        <source>文字的字体：pixel 为内置的像素字体（8、12、16 像素，各处写出的像素都一样），或已装字体的名称；默认为能清楚写出 12 像素汉字的已装字体。</source>
        <translation>The text&apos;s font: pixel for the built-in pixel font (8, 12 or 16 pixels, the same pixels everywhere), or the name of an installed font; by default an installed font that writes 12-pixel Chinese characters clearly.</translation>
    </message>
    <message>
        <source>文字的大小，%1 到 %2 像素，默认 %3。</source>
        <translation>The text&apos;s size, %1 to %2 pixels, default %3.</translation>
    </message>
    <message>
        <source>文字用粗体。</source>
        <translation>Writes the text in bold.</translation>
    </message>
    <message>
        <source>此后各操作的颜色：ink（黑色，默认）或 paper（白色）。</source>
        <translation>The colour of the operations that follow: ink (black, the default) or paper (white).</translation>
    </message>
    <message>
        <source>--%1 须为 %2 个以逗号隔开的整数 %3，各在 %4 到 %5 之间，而不是“%6”。</source>
        <translation>--%1 must be %2 whole numbers %3 separated by commas, each from %4 to %5, not “%6”.</translation>
    </message>
    <message>
        <source>--color 须为 ink 或 paper，而不是“%1”。</source>
        <translation>--color must be ink or paper, not “%1”.</translation>
    </message>
    <message>
        <source>此后各直线与矩形的笔刷：N 像素见方，%1 到 %2，起初为 %1。</source>
        <translation>The brush of the lines and rectangles that follow: N pixels square, %1 to %2; %1 at the start.</translation>
    </message>
    <message>
        <source>此后各直线、矩形与填充的图案：1 为实色（起初如此）；1/8、1/4、1/2、3/4、7/8 为颜色所占的份额，与有序抖动转换的同一灰度相同；checker 为 2×2 的棋盘格，hlines 为横线，vlines 为竖线。图案随涂鸦的像素对齐，相邻两笔之间没有接缝。</source>
        <translation>The pattern of the lines, rectangles and fills that follow: 1 is solid (as at the start); 1/8, 1/4, 1/2, 3/4, 7/8 are the colour&apos;s share, the same as the ordered conversion of that grey; checker is a checkerboard of 2×2 squares, hlines horizontal lines, vlines vertical lines. Patterns keep to the doodle&apos;s pixels, so that two strokes side by side meet without a seam.</translation>
    </message>
    <message>
        <source>此后各直线、矩形、填充与文字同时画出镜像：h 左右对称（绕竖直对称轴），v 上下对称（绕水平对称轴），hv 两者兼有，none 不画镜像（起初如此）。对称轴起初在涂鸦正中，可用 --mirror-at 放置。</source>
        <translation>The lines, rectangles, fills and texts that follow also draw their mirror images: h left to right (about the vertical mirror line), v top to bottom (about the horizontal one), hv both, none no mirror images (as at the start). The lines start in the doodle's middle; --mirror-at places them.</translation>
    </message>
    <message>
        <source>--pattern 须为 1、1/8、1/4、1/2、3/4、7/8、checker、hlines 或 vlines，而不是“%1”。</source>
        <translation>--pattern must be 1, 1/8, 1/4, 1/2, 3/4, 7/8, checker, hlines or vlines, not “%1”.</translation>
    </message>
    <message>
        <source>--mirror 须为 h、v、hv 或 none，而不是“%1”。</source>
        <translation>--mirror must be h, v, hv or none, not “%1”.</translation>
    </message>
    <message>
        <source>此后的镜像所绕的对称轴：竖直轴在 X，水平轴在 Y，以像素计，从涂鸦的左边缘与上边缘量起，可为半像素（100.5 穿过第 100 列像素的正中）；起初为 96,32，即涂鸦的正中。</source>
        <translation>The lines the mirror images that follow are taken about: the vertical one at X, the horizontal one at Y, in pixels from the doodle&apos;s left and top edges, halves allowed (100.5 runs through the middle of pixel column 100); 96,32, the doodle&apos;s middle, at the start.</translation>
    </message>
    <message>
        <source>--mirror-at 须为 X,Y，以整像素或半像素计，X 在 0.5 到 191.5 之间，Y 在 0.5 到 63.5 之间，而不是“%1”。</source>
        <translation>--mirror-at must be X,Y in whole or half pixels, X from 0.5 to 191.5, Y from 0.5 to 63.5, not “%1”.</translation>
    </message>
    <message>
        <source>--text“%1”缺少 --at X,Y。</source>
        <translation>--text “%1” has no --at X,Y.</translation>
    </message>
    <message>
        <source>--text“%1”有多个 --at。</source>
        <translation>--text “%1” has more than one --at.</translation>
    </message>
    <message>
        <source>--text 的文字为空。</source>
        <translation>The text of --text is empty.</translation>
    </message>
    <message>
        <source>--%1 须跟在 --text 之后。</source>
        <translation>--%1 must follow a --text.</translation>
    </message>
    <message>
        <source>没有名为“%1”的字体。</source>
        <translation>There is no font named “%1”.</translation>
    </message>
    <message>
        <source>像素字体的大小须为 8、12 或 16 像素，而不是 %1。</source>
        <translation>The pixel font&apos;s size must be 8, 12 or 16 pixels, not %1.</translation>
    </message>
    <message>
        <source>此处没有可用的字体，无法写文字。未作任何改动。</source>
        <translation>No font is available here, so no text can be written. Nothing was changed.</translation>
    </message>
    <message>
        <source>--fill 的点 %1 不在涂鸦之内：x 须为 0 到 %2，y 须为 0 到 %3。</source>
        <translation>The point %1 of --fill is outside the doodle: x must be from 0 to %2, and y from 0 to %3.</translation>
    </message>
    <message>
        <source>此文件既不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的有效存档，也不是能打开的图片。</source>
        <translation>This file is neither a valid Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White or Black 2/White 2 save nor a picture that can be opened.</translation>
    </message>
</context>
</TS>
