<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>版权所有 © 2026 Quorvan Corporation。保留所有权利。</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>不再显示</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>欢迎使用 %1。
通过此应用程序，可将直播所需的设置传输到相机。</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>请连接支持直播的相机并打开电源，然后单击“下一步”。
注意：当前未连接支持直播的相机。</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>请连接支持直播的相机并打开电源，然后单击“下一步”。
注意：当前连接了两台或更多支持直播的相机。</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>选择(&amp;C)...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>直播服务</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>社交媒体</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>相机：</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>网络 SSID：</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>安全方式：</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>视频接收方：</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>频道：</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>视频尺寸：</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>录制：</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>标题：</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>消息发布目标：</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>消息：</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>已设置</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>需要设置</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1（未核实）</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>设置未完成</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>不保存</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>设置直播使用的 Wi-Fi 网络。</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>无</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>请输入直播服务的账户信息和所需设置。</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>自动将视频保存到 %1 服务器</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>尚未创建频道</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>开始直播时，您的自定义消息将自动发布到与相机关联的每个社交网络账户。</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>您本人或社交媒体网站可随时撤销授权。如果因此无法发布到社交媒体网站，请在此处重新连接。</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>频道链接将附加在消息末尾。</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>选择 SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>请选择相机要连接的 SSID。</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>正在搜索网络…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>未找到网络。</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>无法搜索：无法连接系统消息总线 (D-Bus)。</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>无法搜索：NetworkManager 未运行。</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>无法搜索：Windows 的 WLAN 服务未运行。</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>无法搜索：此计算机没有 Wi-Fi 设备。</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>无法搜索：NetworkManager 未提供网络列表。</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>使用已保存的密码</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1，已保存在此计算机上</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1，已保存在此计算机上，不在范围内</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>已保存在此计算机上</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>已保存在此计算机上；不在范围内</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>正在向此计算机请求已保存的密码…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>未使用已保存的密码：此系统不提供已保存的网络。</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>未使用已保存的密码：无法连接系统消息总线 (D-Bus)。</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>未使用已保存的密码：NetworkManager 未运行。</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>未使用已保存的密码：此计算机已不再保存该网络。</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>未使用已保存的密码：系统不允许读取。</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>未使用已保存的密码：密码保存在您的密钥环中，而不是由系统保存。</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>未使用已保存的密码：该网络每次都要求输入密码。</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>未使用已保存的密码：该网络没有保存密码。</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>未使用已保存的密码：该网络使用 802.1X（企业）登录。</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>未使用已保存的密码：该网络仅使用 WPA3，相机不支持。</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>未使用已保存的密码：相机不支持该网络的安全方式。</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>未使用已保存的密码：WEP 密钥必须为 5 或 13 个字符，或 10 或 26 位十六进制数字。</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>未使用已保存的密码：密码超出相机设置的容量。</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>未使用已保存的密码：NetworkManager 未提供密码。</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>发送视频所需的设置不完整。
请稍后完成必要的设置。</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>保存视频所需的设置不完整。
请稍后完成必要的设置。</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>是否立即将更新后的设置传输到相机？</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>是否退出设置？</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>确定要移除此账户吗？</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>相机已断开连接</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>已换接了另一台相机</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>未传输的更改没有应用到相机。</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>上次尝试直播时发生错误。</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>有关错误 %1，请参阅使用说明书。</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>许可信息</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>下一步(&amp;N)</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>已确认支持直播的相机已连接到计算机。
请单击“下一步”。</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>传输到相机(&amp;T)</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>不传输到相机(&amp;D)</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>如果 SSID 与密码的组合有误，
相机将无法连接到 Wi-Fi。
请务必在相机上确认连接。</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>内容过长：仅保留了可容纳的部分。</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>传输完成。</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>传输失败。</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>请重新进行传输。</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>（可选）</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>已找到相机（%1），但您没有使用它的权限。
请安装 %2 附带的 udev 规则，然后断开相机，重新连接后单击“下一步”。</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>无法连接 %1，或其响应与预期不符。您的登录信息已保留，请稍后重试。</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>登录 %1 失败：该服务返回的凭据超出了相机可存储的长度。</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>登录 %1 失败：无法连接该服务，或其响应与预期不符。请稍后重试。</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>由于无法启动内置浏览器，无法显示登录页面。</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>登录需要浏览器组件，但此版本的程序不包含该组件。相机中已有的帐户将保留。</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>无法读取相机的设置（%1）。
请确认相机已开启并已连接，然后单击“下一步”重试。</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>一般错误</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>相机忙</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>参数无效</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>文件结束</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>找不到文件</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>找不到路径</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>拒绝访问</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>已存在</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>打开的文件过多</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>打开失败</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>不受支持或找不到</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>不为空</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>文件无效</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>设备未就绪</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>超时</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>内存不足或没有设备列表</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>没有序列号</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>未知结果代码</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>相机正被另一个程序使用</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1对于相机来说太长。请缩短后重新传送。</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>相机未按发送的内容保存%1。请重新传送。</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>内置浏览器无法以管理员 (root) 权限运行，因此无法显示登录页面。请以普通用户身份启动程序后再登录。</translation>
    </message>
</context>
</TS>
